// The displacement engine: one run's host images, every parameter the tool window copies in
// before a run, and the two displacement maps of a remap run.
//
// Pixels are named (x, y) by column and buffer row: row 0 is the first row in memory, the
// bottom row of the picture, so y grows upward on screen.
#pragma once

#include <cstdint>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "vcl/Method.h"
#include "vcl/Types.h"

class TIEBitmap;
struct IplImage;

// Progress (done, total); (0, 0) resets the display.
using TProgressEvent = TMethod<void(int32_t done, int32_t total)>;
// Fills the two map entries of pixel (x, y) from the intensity buffer starting at `bits`.
using TDisplaceEvent = TMethod<void(uint8_t* bits, int32_t x, int32_t y)>;

class TTesselate {
public:
    TTesselate(THostCallback hostCallback, TProgressEvent progressCallback);

    // The remap run of the two remapping effects. False, with no host command, no progress
    // report and no image touched, when the images or parameters cannot make a run.
    bool RunRemap();
    // Cuts the source into tiles and redraws them into `target`. False, touching nothing, when
    // the images or the grid cannot make a render.
    bool RenderSlices(TIEBitmap& target);

    void ComputeNeighbourOffsets(int32_t x, int32_t y);
    void KernelDisplacement(uint8_t* bits, int32_t x, int32_t y);
    void GradientDisplacement(uint8_t* bits, int32_t x, int32_t y);
    bool PixelInRange(const uint8_t* p, int32_t x, int32_t y);

    THostCallback hostCallback;
    TProgressEvent progressCallback;
    IplImage* xMap = nullptr;
    IplImage* yMap = nullptr;
    int32_t maxY = 0;
    int32_t maxX = 0;
    int32_t intensityPad = 0;
    int32_t nbOffsets[9] = {};
    TIplBitmap* image = nullptr;
    TIplBitmap* source = nullptr;
    TIplBitmap* scratchGray = nullptr;
    TIplBitmap* intensity = nullptr;
    TIplBitmap* mask = nullptr;
    TIplBitmap* contour = nullptr;
    TIEBitmap* tile = nullptr;
    TDisplaceEvent displaceCallback;
    float kernel[9] = {};
    float boostX = 0;
    float boostY = 0;
    float displacement = 0;
    uint8_t rangeMin = 0;
    uint8_t rangeMax = 0;
    bool useNGV = false;
    bool oneMinusNGV = false;
    bool rangeOutside = false;
    bool remapIntensity = false;
    bool blendEachStep = false;
    int32_t interpolation = 0;    // 0 nearest, 1 linear, other cubic
    int32_t intensitySource = 0;  // 0 input image, 1 background tile, 2 mask, 3 contour
    int32_t repeat = 0;
    int32_t blendAlpha = 0;     // share of the result a blend keeps; 255 no blending
    uint8_t blendMode = 0;      // TIERenderOperation
    uint8_t sliceResample = 0;  // TResampleFilter
    uint8_t sliceBlend = 0;     // TIERenderOperation
    TColor fillColor = 0;
    TColor borderColor = 0;
    int32_t sliceAlpha = 0;
    int32_t gap = 0;
    int32_t randomXY = 0;
    int32_t resizeLeftPct = 0;
    int32_t resizeCenterPct = 0;
    int32_t resizeRightPct = 0;
    bool fillGaps = false;
    bool drawBorder = false;
    bool resize = false;
    bool resizeRandom = false;
    int32_t tileH = 0;
    int32_t tileW = 0;
    int32_t tilesY = 0;
    int32_t tilesX = 0;
    int32_t penSize = 0;
};
