// What a remap run checks before it touches anything. The run reads and writes the host's
// buffers through headers, row strides and bit pointers, so each record must describe its
// bitmap exactly; the images must have the sizes and pixel formats the steps rely on.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

int HeaderBitsPerPixel(const IplImage& header) {
    return (header.depth & ~IPL_DEPTH_SIGN) * header.nChannels;
}

const uint8_t* LowestRow(const TIEBitmap& bitmap) { return bitmap.ScanLine(bitmap.Height() - 1); }

// The record's header lies over the bitmap's whole buffer with the bitmap's geometry.
bool DescribesItsBitmap(const TIplBitmap* record) {
    if (record == nullptr || record->bitmap == nullptr || record->header == nullptr) return false;
    const TIEBitmap& bitmap = *record->bitmap;
    const IplImage& header = *record->header;
    return bitmap.Width() > 0 && bitmap.Height() > 0 && header.width == bitmap.Width() &&
           header.height == bitmap.Height() && header.widthStep == bitmap.RowLen() &&
           HeaderBitsPerPixel(header) == bitmap.BitCount() && header.roi == nullptr &&
           reinterpret_cast<const uint8_t*>(header.imageData) == LowestRow(bitmap);
}

// The intensity bytes are read through the record's bit pointer and row stride as well.
bool BytesAddressable(const TIplBitmap& record) {
    return record.bits == LowestRow(*record.bitmap) &&
           record.rowStride == RowStride(*record.bitmap);
}

bool IsImage(const TIplBitmap* record, int width, int height, TIEPixelFormat format) {
    return DescribesItsBitmap(record) && record->bitmap->Width() == width &&
           record->bitmap->Height() == height && record->bitmap->PixelFormat() == format;
}

bool TileUsable(TIEBitmap& tile) {
    if (tile.PixelFormat() != ie8g || tile.Width() < 1 || tile.Height() < 1) return false;
    IplImage* header = CreateIplHeader(tile.Width(), tile.Height(), kIplType8Gray);
    iplDeallocate(header, IPL_IMAGE_HEADER);
    return header != nullptr;
}

bool BitmapsDistinct(const TTesselate& e) {
    std::array<const TIEBitmap*, 4> bitmaps = {e.image->bitmap, e.source->bitmap,
                                               e.intensity->bitmap, e.scratchGray->bitmap};
    std::sort(bitmaps.begin(), bitmaps.end());
    return std::adjacent_find(bitmaps.begin(), bitmaps.end()) == bitmaps.end();
}

}  // namespace

bool RemapInputsUsable(const TTesselate& e) {
    if (e.repeat < 1 || !e.displaceCallback) return false;
    if (e.blendAlpha < 255 && e.blendMode >= kRenderOperationCount) return false;
    // The current image is the colour picture being edited; blends work on colour pictures.
    if (!DescribesItsBitmap(e.image) || e.image->bitmap->PixelFormat() != ie24RGB) return false;
    const int w = e.image->bitmap->Width();
    const int h = e.image->bitmap->Height();
    if (std::max(w, h) >= IPL_REMAP_MAX_SIZE) return false;  // the library could not remap it
    if (static_cast<int64_t>(h) * e.repeat > INT32_MAX) return false;  // progress counts rows
    const auto grayOfSize = [&](const TIplBitmap* record) { return IsImage(record, w, h, ie8g); };
    if (!IsImage(e.source, w, h, e.image->bitmap->PixelFormat())) return false;
    if (!grayOfSize(e.intensity) || !grayOfSize(e.scratchGray)) return false;
    if (!BytesAddressable(*e.intensity)) return false;
    if (!BitmapsDistinct(e)) return false;
    switch (EffectiveIntensitySource(e)) {
    case isBackgroundTile: return TileUsable(*e.tile);
    case isMask: return grayOfSize(e.mask);
    case isContour: return grayOfSize(e.contour);
    default: return true;
    }
}
