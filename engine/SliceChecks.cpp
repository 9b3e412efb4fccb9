// What the slice renderer checks before it touches anything: two colour records of one size
// that describe their bitmaps, a target that is neither of them nor their alpha channels, and a
// grid of whole tiles, no more a side than the picture has pixels, whose arithmetic stays inside
// 32 bits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/RunChecks.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"

namespace {

// Grid sizes within 2^28 keep every coordinate, resized size and rectangle corner the
// renderer computes inside 32 bits.
bool Bounded(int64_t v) { return v >= -(int64_t{1} << 28) && v <= (int64_t{1} << 28); }

// Whole tiles, and no more tile columns or rows than the picture has pixels a side: the grid's
// cell size truncated is at least a pixel only then, so the window's grids always pass. A grid
// of more would add tiles that cut nothing from the picture, only work (16384 x 16384 tiles on
// a 1 x 1 picture took seconds).
bool GridFits(const TTesselate& e, int width, int height) {
    if (e.tilesX <= 0 || e.tilesY <= 0 || e.tileW <= 0 || e.tileH <= 0) return false;
    return e.tilesX <= width && e.tilesY <= height;
}

bool SettingsBounded(const TTesselate& e) {
    const int64_t tile = std::max(e.tileW, e.tileH);
    auto resized = [tile](int32_t pct) { return tile * (100 + std::abs(int64_t{pct})) / 100; };
    return Bounded(int64_t{e.tilesX} * e.tilesY) && Bounded(int64_t{e.tileW} * e.tilesX) &&
           Bounded(int64_t{e.tileH} * e.tilesY) &&
           Bounded(int64_t{e.gap} * (e.tilesX + e.tilesY)) &&
           Bounded(2 * int64_t{e.randomXY} + 1) && Bounded(e.penSize) &&
           Bounded(resized(e.resizeLeftPct)) && Bounded(resized(e.resizeCenterPct)) &&
           Bounded(resized(e.resizeRightPct)) &&
           Bounded(int64_t{e.resizeRightPct} - e.resizeLeftPct);
}

}  // namespace

Refusal SliceRefusal(const TTesselate& e, const TIEBitmap& target) {
    if (const Refusal r = CheckRecord(e.image); r != Refusal::none) return r;
    const TIEBitmap& picture = *e.image->bitmap;
    if (picture.PixelFormat() != ie24RGB) return Refusal::pixelFormat;
    const int w = picture.Width();
    const int h = picture.Height();
    if (const Refusal r = CheckImage(e.source, ie24RGB, w, h); r != Refusal::none) return r;
    // The target and the source are written; the picture is read.
    if (SharesMemory({&target, e.source->bitmap}, {&picture})) return Refusal::sharedMemory;
    if (!GridFits(e, w, h)) return Refusal::grid;
    if (!SettingsBounded(e)) return Refusal::sliceSettings;
    return Refusal::none;
}
