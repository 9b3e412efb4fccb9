// The displacement engine: one run's host images, every parameter the tool window copies in
// before a run, and the two displacement maps of a remap run.
//
// Pixels are named (x, y) by column and buffer row: row 0 is the first row in memory, the
// bottom row of the picture, so y grows upward on screen.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "imaging/Render.h"
#include "vcl/Method.h"
#include "vcl/Types.h"

class TIEBitmap;
struct IplImage;

// Progress (done, total); (0, 0) resets the display.
using TProgressEvent = TMethod<void(int32_t done, int32_t total)>;
// Fills the two map entries of pixel (x, y) from the intensity buffer starting at `bits`.
using TDisplaceEvent = TMethod<void(uint8_t* bits, int32_t x, int32_t y)>;
// Sees the maps of a band of buffer rows [y0, y0 + rows) as a remap run computed them for the
// engine's own displacement functions, before the band is remapped, on the thread that
// computed them: packed rows of the picture's width.
using TBandMapsEvent = TMethod<void(int32_t y0, int32_t rows, const float* xs, const float* ys)>;

// Where a remap run's intensity comes from; the positions of the window's "Use intensity from"
// list. Any other value uses the intensity image as the host gave it.
enum TIntensitySource : int32_t {
    isInputImage,      // the gray of the source
    isBackgroundTile,  // the tile repeated over the picture
    isMask,
    isContour,
};

class TTesselate {
public:
    TTesselate(THostCallback hostCallback, TProgressEvent progressCallback);

    // The remap run of the two remapping effects. False, with no host command, no progress
    // report and no image touched, when the images or parameters cannot make a run. `bandMaps`,
    // when set, sees the maps of every band (the whole-picture maps are xMap and yMap).
    bool RunRemap(TBandMapsEvent bandMaps = {});
    // Cuts the source into tiles and redraws them into `target`. False, touching nothing, when
    // the images or the grid cannot make a render.
    bool RenderSlices(TIEBitmap& target);

    void ComputeNeighbourOffsets(int32_t x, int32_t y);
    void KernelDisplacement(uint8_t* bits, int32_t x, int32_t y);
    void GradientDisplacement(uint8_t* bits, int32_t x, int32_t y);
    bool PixelInRange(const uint8_t* p, int32_t x, int32_t y);

    // Set by the constructor: the host's callback (both runs) and the window's progress method.
    THostCallback hostCallback;
    TProgressEvent progressCallback;
    // Remap run only, written by the run itself: the float x / y maps of W x H (they exist only
    // during a run), W - 1, H - 1, the intensity rows' padding bytes and the 3 x 3 neighbours'
    // byte offsets from the intensity bits, read by the displacement functions.
    IplImage* xMap = nullptr;
    IplImage* yMap = nullptr;
    int32_t maxY = 0;
    int32_t maxX = 0;
    int32_t intensityPad = 0;
    int32_t nbOffsets[9] = {};
    // The host's images, set by the window before each run. `image` receives every result;
    // `source` is what is remapped or cut (overwritten by both runs); `scratchGray` and
    // `intensity` are 8-bit gray of the image's size (remap run); mask, contour (8-bit gray, the
    // image's size) and tile (a bare 8-bit gray bitmap of any size) are optional and read only.
    TIplBitmap* image = nullptr;
    TIplBitmap* source = nullptr;
    TIplBitmap* scratchGray = nullptr;
    TIplBitmap* intensity = nullptr;
    TIplBitmap* mask = nullptr;
    TIplBitmap* contour = nullptr;
    TIEBitmap* tile = nullptr;
    // Remap run: the per-pixel displacement function (KernelDisplacement or
    // GradientDisplacement, bound to this engine).
    TDisplaceEvent displaceCallback;
    // Remap run, displacement functions: 3 x 3 kernel weights row by row, top screen row first;
    // boosters (the window gives 1..200); the gradient's displacement (-0.99999..0.99999).
    float kernel[9] = {};
    float boostX = 0;
    float boostY = 0;
    float displacement = 0;
    // Remap run, range test: intensities rangeMin..rangeMax (inclusive bytes) are displaced;
    // the test is off for 0..255.
    uint8_t rangeMin = 0;
    uint8_t rangeMax = 0;
    // Remap run flags: gradient shift scaled by the normalised gradient value (or 1 - it);
    // displace outside the range instead; refresh the intensity after each step; blend with
    // the source after each step.
    bool useNGV = false;
    bool oneMinusNGV = false;
    bool rangeOutside = false;
    bool remapIntensity = false;
    bool blendEachStep = false;
    // Remap run: interpolation 0 nearest, 1 linear, any other cubic; the intensity source
    // (the run writes back isInputImage when the chosen image is missing); steps, at least 1
    // (the window gives 1..20).
    int32_t interpolation = 0;
    TIntensitySource intensitySource = isInputImage;
    int32_t repeat = 0;
    // Both runs' final blend of the source over the result: blendAlpha 0..255 is the share of
    // the result that survives (255: no blend), mixed by blendMode.
    int32_t blendAlpha = 0;
    TIERenderOperation blendMode = ielNormal;
    // Slice renderer from here on. Each tile is drawn with this filter and operation at
    // sliceAlpha 0..255 (255 full strength); gaps filled with fillColor, borders in borderColor.
    TResampleFilter sliceResample = rfNone;
    TIERenderOperation sliceBlend = ielNormal;
    TColor fillColor = 0;
    TColor borderColor = 0;
    int32_t sliceAlpha = 0;
    // Pixels: gap between tiles (-40..40) and random jitter (0..20); tile resize percentages of
    // the range slider's left thumb, centre and right thumb (-100..100).
    int32_t gap = 0;
    int32_t randomXY = 0;
    int32_t resizeLeftPct = 0;
    int32_t resizeCenterPct = 0;
    int32_t resizeRightPct = 0;
    // Gaps filled with fillColor instead of the source; a border round each tile; tiles
    // resized, by a random percentage within the range when resizeRandom.
    bool fillGaps = false;
    bool drawBorder = false;
    bool resize = false;
    bool resizeRandom = false;
    // The grid: tile size in pixels, tiles down and across; the border pen width (1..20).
    int32_t tileH = 0;
    int32_t tileW = 0;
    int32_t tilesY = 0;
    int32_t tilesX = 0;
    int32_t penSize = 0;
};

// Test failure messages name the value ("isMask") instead of printing its number.
void PrintTo(TIntensitySource source, std::ostream* os);
