// Drawing a resampled source rectangle into a destination, clipped to a rectangle of it, from
// axis taps that callers may share between draws: the pixel work of RenderToTIEBitmapEx, and of
// callers that draw many tiles of a few sizes in bands of the destination on several threads.
// Each destination pixel depends only on its own output's taps, so the same draw clipped to
// different rectangles gives the same pixels where the rectangles overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Render.h"
#include "imaging/RenderOps.h"
#include "imaging/Resample.h"
#include "vcl/Types.h"

class TIEBitmap;

// How drawn pixels mix with the destination:
//   result = dst + (op(src, dst) - dst) * strength * alpha / 255
// with alpha the source's resampled alpha channel (255 without one).
struct TDrawMix {
    TIERenderOperation operation = ielNormal;
    TRowOperation mix = nullptr;  // null: the draw changes nothing
    float strength = 0.0f;        // transparency / 255 * opacity
    const TIEBitmap* alpha = nullptr;

    bool Draws() const { return mix != nullptr; }
};

// The mix of a draw from `src` (ie24RGB). It draws nothing for an operation outside the
// enumeration, a strength of 0 or NaN, or an alpha channel that is not an ie8g bitmap of the
// source's size.
TDrawMix MixOf(const TIEBitmap& src, int transparency, TIERenderOperation operation,
               double opacity);

// One axis of a draw: its taps, where the source rectangle starts, and where output 0 lands.
struct TDrawAxis {
    const TAxisTaps* taps;
    int srcPos;
    int dstPos;
};

// The rows a draw works in, kept by whoever runs the draws so that one run of work reuses them
// from draw to draw; never shared by draws running at once.
struct TDrawScratch {
    std::vector<float> line, alphaLine;
    std::vector<uint8_t> top, alpha;
    std::vector<TRgb> topRgb, back, out;
};

// Draws from `src` into `dest` (distinct ie24RGB bitmaps) the outputs that land inside `clip`,
// a rectangle inside `dest`. Needs no allocation once `scratch` has held rows of this length.
void DrawResampled(const TIEBitmap& src, TIEBitmap& dest, const TDrawAxis& cols,
                   const TDrawAxis& rows, const TDrawMix& mix, const TRect& clip,
                   TDrawScratch& scratch);
