// What a remap run checks before it touches anything. The run reads and writes the host's
// buffers through headers, row strides and bit pointers, so each record must describe its
// bitmap exactly; the images must have the sizes and pixel formats the steps rely on, and the
// mask, contour and tile it only reads must not lie in the memory of an image it writes.
#include <algorithm>
#include <cstdint>

#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/RunChecks.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

// The background tile is a bare 8-bit gray bitmap of any size that a header can cover.
Refusal CheckTile(const TIEBitmap& tile) {
    if (tile.PixelFormat() != ie8g) return Refusal::pixelFormat;
    if (tile.Width() < 1 || tile.Height() < 1) return Refusal::emptyBitmap;
    IplImage* header = CreateIplHeader(tile.Width(), tile.Height(), kIplType8Gray);
    iplDeallocate(header, IPL_IMAGE_HEADER);
    return header != nullptr ? Refusal::none : Refusal::tooLarge;
}

const TIEBitmap* BitmapOf(const TIplBitmap* record) {
    return record != nullptr ? record->bitmap : nullptr;
}

}  // namespace

Refusal RemapRefusal(const TTesselate& e) {
    if (e.repeat < 1 || e.repeat > kMaxRepeat) return Refusal::repeat;
    if (!e.displaceCallback) return Refusal::noDisplacement;
    if (e.blendAlpha < 255 && e.blendMode >= kRenderOperationCount) return Refusal::blendMode;
    // The current image is the colour picture being edited; blends work on colour pictures.
    if (const Refusal r = CheckRecord(e.image); r != Refusal::none) return r;
    const TIEBitmap& picture = *e.image->bitmap;
    if (picture.PixelFormat() != ie24RGB) return Refusal::pixelFormat;
    const int w = picture.Width();
    const int h = picture.Height();
    if (std::max(w, h) >= IPL_REMAP_MAX_SIZE) return Refusal::tooLarge;

    if (const Refusal r = CheckImage(e.source, ie24RGB, w, h); r != Refusal::none) return r;
    if (const Refusal r = CheckImage(e.intensity, ie8g, w, h); r != Refusal::none) return r;
    if (const Refusal r = CheckImage(e.scratchGray, ie8g, w, h); r != Refusal::none) return r;
    // Only the chosen intensity source is read.
    const TIEBitmap* readOnly = nullptr;
    Refusal chosen = Refusal::none;
    switch (EffectiveIntensitySource(e)) {
    case isBackgroundTile:
        readOnly = e.tile;
        chosen = CheckTile(*e.tile);
        break;
    case isMask:
        readOnly = BitmapOf(e.mask);
        chosen = CheckImage(e.mask, ie8g, w, h);
        break;
    case isContour:
        readOnly = BitmapOf(e.contour);
        chosen = CheckImage(e.contour, ie8g, w, h);
        break;
    default: break;
    }
    if (chosen != Refusal::none) return chosen;
    if (SharesMemory({&picture, e.source->bitmap, e.intensity->bitmap, e.scratchGray->bitmap},
                     {readOnly})) {
        return Refusal::sharedMemory;
    }
    return Refusal::none;
}
