#include "engine/Iplimageunit.h"

#include <array>

#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

struct IplType {
    int channels;
    int depth;
    const char* colorModel;
    const char* channelSeq;
};

// Indexed by type code.
constexpr std::array<IplType, 9> kIplTypes = {{
    {3, IPL_DEPTH_8U, "RGB", "BGR"},
    {3, IPL_DEPTH_8U, "HLS", "HLS"},
    {3, IPL_DEPTH_8U, "XYZ", "XYZ"},
    {3, IPL_DEPTH_8U, "YCr", "YCr"},
    {1, IPL_DEPTH_8U, "GRAY", "GRAY"},
    {3, IPL_DEPTH_16U, "RGB", "BGR"},
    {1, IPL_DEPTH_1U, "GRAY", "GRAY"},
    {3, IPL_DEPTH_16S, "RGB", "BGR"},
    {1, IPL_DEPTH_32F, "GRAY", "GRAY"},
}};

const IplType& TypeOfCode(int32_t typeCode) {
    const bool known = typeCode >= 0 && typeCode < static_cast<int32_t>(kIplTypes.size());
    return kIplTypes[known ? typeCode : kIplType24Rgb];
}

}  // namespace

IplLayout IplLayoutOf(int32_t typeCode) {
    const IplType& type = TypeOfCode(typeCode);
    return {type.channels, type.depth};
}

const uint8_t* LowestScanLine(const TIEBitmap& bitmap) {
    return bitmap.ScanLine(bitmap.Height() - 1);
}

uint8_t* LowestScanLine(TIEBitmap& bitmap) { return bitmap.ScanLine(bitmap.Height() - 1); }

IplImage* CreateIplHeader(int32_t width, int32_t height, int32_t typeCode) {
    const IplType& type = TypeOfCode(typeCode);
    return iplCreateImageHeader(type.channels, 0, type.depth, type.colorModel, type.channelSeq,
                                IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_BL, 4, width, height, nullptr,
                                nullptr, nullptr, nullptr);
}

int32_t IplTypeOf(const TIEBitmap& bitmap) {
    switch (bitmap.PixelFormat()) {
    case ie24RGB: return kIplType24Rgb;
    case ie8g: return kIplType8Gray;
    case ie1g: return kIplType1Gray;
    case ie32f: return kIplType32Float;
    default: return kIplType48RgbSigned;
    }
}

IplImage* CreateIplHeaderFor(TIEBitmap& bitmap) {
    IplImage* header = CreateIplHeader(bitmap.Width(), bitmap.Height(), IplTypeOf(bitmap));
    if (header == nullptr) return nullptr;
    auto* lowest = reinterpret_cast<char*>(LowestScanLine(bitmap));
    header->imageData = lowest;
    header->imageDataOrigin = lowest;
    return header;
}

int32_t RowStride(const TIEBitmap& bitmap) {
    int32_t n = 0;
    if (bitmap.PixelFormat() == ie24RGB) n = 3 * bitmap.Width();
    if (bitmap.PixelFormat() == ie8g) n = bitmap.Width();
    if (n % 4 != 0) n += 4 - n % 4;
    return n;
}

int32_t RowPadding(int32_t width, int32_t bitsPerPixel) {
    const int32_t n = bitsPerPixel == 24 ? 3 * width : width;
    return (4 - n % 4) % 4;
}

TIplBitmap* WrapBitmap(TIEBitmap* bitmap) {
    if (bitmap == nullptr) return nullptr;
    auto* record = new TIplBitmap{};
    record->bitmap = bitmap;
    record->iplType = IplTypeOf(*bitmap);
    record->header = CreateIplHeaderFor(*bitmap);
    record->bitsOrigin = record->bits = LowestScanLine(*bitmap);
    if (bitmap->HasAlphaChannel()) {
        TIEBitmap* alpha = bitmap->AlphaChannel();
        record->alphaHeader = CreateIplHeaderFor(*alpha);
        // Counted with the main bitmap's height: the alpha channel has the bitmap's size.
        record->alphaBitsOrigin = record->alphaBits = alpha->ScanLine(bitmap->Height() - 1);
    }
    record->rowStride = RowStride(*bitmap);
    return record;
}

void FreeWrapper(TIplBitmap* record, bool deleteBitmap) {
    if (record == nullptr) return;
    // A record without a bitmap owns the pixels of its headers.
    const int flag = record->bitmap != nullptr ? IPL_IMAGE_HEADER : IPL_IMAGE_ALL;
    if (record->header != nullptr) iplDeallocate(record->header, flag);
    if (record->alphaHeader != nullptr) iplDeallocate(record->alphaHeader, flag);
    if (deleteBitmap && record->bitmap != nullptr) delete record->bitmap;
    delete record;
}
