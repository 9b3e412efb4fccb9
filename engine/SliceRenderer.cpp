// The grid slice effect: the source picture cut into tilesX x tilesY tiles of tileW x tileH
// from the top-left corner, each redrawn into the target moved apart by the gap, shifted by
// jitter, resized, resampled, blended and outlined; then the untouched picture laid over the
// result at the final blend's strength.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Blend.h"
#include "engine/Random.h"
#include "engine/RoundF.h"
#include "engine/RunChecks.h"
#include "engine/SliceBands.h"
#include "engine/Tesselate.h"
#include "imaging/IECanvas.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

// length + length x pct x 0.01, as the fixed resize computes it
int32_t ResizedByPercent(int32_t length, int32_t pct) {
    return RoundF(static_cast<float>(length + static_cast<double>(length) * pct * 0.01));
}

// length + length x f, as the random resize computes it
int32_t ResizedByFactor(int32_t length, double f) {
    return RoundF(static_cast<float>(length + length * f));
}

}  // namespace

// Nothing escapes a render: an exception (memory running out for the target or the bands, or
// one thrown by the progress callback) ends it with false and the progress display reset.
bool TTesselate::RenderSlices(TIEBitmap& target) try {
    if (SliceRefusal(*this, target) != Refusal::none) return false;
    const TIEBitmap& picture = *image->bitmap;
    const TIEBitmap& pieces = *source->bitmap;
    const int32_t W = picture.Width(), H = picture.Height();

    // Width, height and format set at once; every pixel is then filled band by band below.
    if (target.Width() != W || target.Height() != H || target.PixelFormat() != ie24RGB ||
        target.HasAlphaChannel()) {
        target.Allocate(W, H, ie24RGB);
    }
    TIECanvas& canvas = target.IECanvas();
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = borderColor;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = penSize;

    int32_t fixedW = tileW, fixedH = tileH, range = 0;
    if (resize) {
        fixedW = ResizedByPercent(tileW, resizeCenterPct);
        fixedH = ResizedByPercent(tileH, resizeCenterPct);
        if (resizeRandom) range = resizeRightPct - resizeLeftPct;
    }

    // Every tile is placed first, drawing from the generator in its fixed order.
    const int32_t total = tilesX * tilesY;
    std::vector<TSliceTile> tiles;
    tiles.reserve(static_cast<size_t>(total));
    int32_t rowOffset = RoundF(-(tilesY * gap) * 0.5);
    for (int32_t r = 0; r < tilesY; ++r) {
        const int32_t ySrc = tileH * r;
        const int32_t rowY = ySrc + rowOffset;
        rowOffset += gap;
        int32_t colOffset = RoundF(-(tilesX * gap) * 0.5);
        for (int32_t c = 0; c < tilesX; ++c) {
            const int32_t xSrc = tileW * c;
            int32_t dstX = xSrc + colOffset;
            colOffset += gap;
            int32_t dstY = rowY;
            if (randomXY > 0) {  // horizontal draw first
                dstX += randomXY - RandomBelow(2 * randomXY + 1);
                dstY = rowY + randomXY - RandomBelow(2 * randomXY + 1);
            }
            int32_t dstW = fixedW, dstH = fixedH;
            if (range > 0) {
                const double f = (RandomBelow(range) + resizeLeftPct) * 0.01;
                dstW = ResizedByFactor(tileW, f);
                dstH = ResizedByFactor(tileH, f);
            }
            tiles.push_back({xSrc, ySrc, dstX, dstY, dstW, dstH});
        }
    }

    // The pixels, a pass of tiles at a time; each tile is reported once it is drawn.
    const TSliceStyle style{
        tileW,      tileH,      sliceResample, MixOf(pieces, sliceAlpha, sliceBlend, 1.0),
        drawBorder, canvas.Pen, fillGaps,      fillColor};
    TSliceBands bands(pieces, target, style, std::move(tiles));
    for (int32_t first = 0; first < total;) {
        const int32_t last = bands.PassEnd(first);
        bands.Draw(first, last);
        for (int32_t count = first + 1; count <= last; ++count) {
            if (progressCallback) progressCallback(count, total);
        }
        first = last;
    }
    bands.Finish();

    if (blendAlpha < 255) BlendOver(*this, picture, target);
    iplCopy(image->header, source->header);
    if (progressCallback) progressCallback(0, 0);
    return true;
} catch (...) {
    try {
        if (progressCallback) progressCallback(0, 0);
    } catch (...) {
    }
    return false;
}
