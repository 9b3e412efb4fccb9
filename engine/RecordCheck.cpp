#include "engine/RecordCheck.h"

#include <array>
#include <cstddef>

#include "engine/Iplimageunit.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

constexpr std::array<const char*, 22> kRefusalNames = {
    "none",         "noRecord",       "emptyBitmap",   "unprocessedFormat", "headerSize",
    "headerDepth",  "headerChannels", "headerRowStep", "headerData",        "headerOrigin",
    "headerRegion", "recordBits",     "alphaChannel",  "pixelFormat",       "imageSize",
    "tooLarge",     "sharedMemory",   "repeat",        "noDisplacement",    "blendMode",
    "grid",         "sliceSettings",
};
static_assert(kRefusalNames.size() == static_cast<size_t>(Refusal::sliceSettings) + 1);

int BitsPerChannel(int depth) { return depth & ~IPL_DEPTH_SIGN; }

// The header the bridge lays over such a bitmap, when the library can process it and its
// channels hold exactly the bitmap's bits per pixel.
bool HasExactLayout(const TIEBitmap& bitmap, const IplLayout& layout) {
    return iplProcessesDepth(layout.depth) &&
           layout.channels * BitsPerChannel(layout.depth) == bitmap.BitCount();
}

Refusal CheckHeader(const IplImage& header, const TIEBitmap& bitmap) {
    const IplLayout layout = IplLayoutOf(IplTypeOf(bitmap));
    if (!HasExactLayout(bitmap, layout)) return Refusal::unprocessedFormat;
    if (header.width != bitmap.Width() || header.height != bitmap.Height()) {
        return Refusal::headerSize;
    }
    if (header.depth != layout.depth) return Refusal::headerDepth;
    if (header.nChannels != layout.channels) return Refusal::headerChannels;
    if (header.widthStep != bitmap.RowLen()) return Refusal::headerRowStep;
    const auto* lowest = reinterpret_cast<const char*>(LowestScanLine(bitmap));
    if (header.imageData != lowest || header.imageDataOrigin != lowest) {
        return Refusal::headerData;
    }
    if (header.origin != IPL_ORIGIN_BL || header.dataOrder != IPL_DATA_ORDER_PIXEL) {
        return Refusal::headerOrigin;
    }
    if (header.roi != nullptr) return Refusal::headerRegion;
    return Refusal::none;
}

// The byte range of a bitmap's pixels; empty for a bitmap without any.
struct Extent {
    const TIEBitmap* object;
    const uint8_t* begin;
    const uint8_t* end;
};

Extent ExtentOf(const TIEBitmap* bitmap) {
    if (bitmap == nullptr) return {nullptr, nullptr, nullptr};
    const uint8_t* begin = bitmap->Bits();
    const size_t size = static_cast<size_t>(bitmap->RowLen()) * bitmap->Height();
    return {bitmap, begin, begin == nullptr ? nullptr : begin + size};
}

bool Overlap(const Extent& a, const Extent& b) {
    if (a.object == nullptr || b.object == nullptr) return false;
    if (a.object == b.object) return true;
    return a.begin < b.end && b.begin < a.end;
}

// A bitmap and its alpha channel, the pixels a run may touch through it.
std::array<Extent, 2> ExtentsOf(const TIEBitmap* bitmap) {
    return {ExtentOf(bitmap), ExtentOf(bitmap != nullptr ? bitmap->AlphaChannelOrNull() : nullptr)};
}

bool Overlap(const TIEBitmap* a, const TIEBitmap* b) {
    for (const Extent& x : ExtentsOf(a)) {
        for (const Extent& y : ExtentsOf(b)) {
            if (Overlap(x, y)) return true;
        }
    }
    return false;
}

}  // namespace

const char* RefusalName(Refusal refusal) {
    const auto index = static_cast<size_t>(refusal);
    return index < kRefusalNames.size() ? kRefusalNames[index] : "unknown";
}

bool AlphaChannelFits(const TIEBitmap& bitmap) {
    const TIEBitmap* alpha = bitmap.AlphaChannelOrNull();
    return alpha == nullptr || (alpha->PixelFormat() == ie8g && alpha->Width() == bitmap.Width() &&
                                alpha->Height() == bitmap.Height());
}

Refusal CheckRecord(const TIplBitmap* record) {
    if (record == nullptr || record->bitmap == nullptr || record->header == nullptr) {
        return Refusal::noRecord;
    }
    const TIEBitmap& bitmap = *record->bitmap;
    if (bitmap.Width() < 1 || bitmap.Height() < 1) return Refusal::emptyBitmap;
    if (const Refusal header = CheckHeader(*record->header, bitmap); header != Refusal::none) {
        return header;
    }
    if (record->bits != LowestScanLine(bitmap) || record->rowStride != RowStride(bitmap)) {
        return Refusal::recordBits;
    }
    if (!AlphaChannelFits(bitmap)) return Refusal::alphaChannel;
    return Refusal::none;
}

Refusal CheckImage(const TIplBitmap* record, TIEPixelFormat format, int width, int height) {
    if (const Refusal refusal = CheckRecord(record); refusal != Refusal::none) return refusal;
    if (record->bitmap->PixelFormat() != format) return Refusal::pixelFormat;
    if (record->bitmap->Width() != width || record->bitmap->Height() != height) {
        return Refusal::imageSize;
    }
    return Refusal::none;
}

bool SharesMemory(std::initializer_list<const TIEBitmap*> written,
                  std::initializer_list<const TIEBitmap*> readOnly) {
    for (auto w = written.begin(); w != written.end(); ++w) {
        for (auto other = w + 1; other != written.end(); ++other) {
            if (Overlap(*w, *other)) return true;
        }
        for (const TIEBitmap* read : readOnly) {
            if (Overlap(*w, read)) return true;
        }
    }
    return false;
}
