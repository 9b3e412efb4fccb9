/*
 * Builds and frees the records that let the module work on the host's pixels in place.
 * MakeImageRecord picks the colour or gray header type from the bitmap's format and has HeaderOver
 * lay a library header over the bitmap's buffer. It then fills the record's pointers and row
 * stride, and adds a second gray header for a colour bitmap's alpha channel. The deleter gives
 * back only what the record itself allocated.
 */
#include "host/ImageRecord.h"

#include "host/HostError.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

// Header arguments of the two record types: code 0 for ie24RGB, code 4 for ie8g.
struct RecordType {
    // Stored in the record's iplType field.
    int32_t code;
    int channels;
    const char* colorModel;
    const char* channelSeq;
};
// Three channels in B, G, R byte order, the order the bitmap's 24-bit rows hold.
constexpr RecordType kColour{0, 3, "RGB", "BGR"};
constexpr RecordType kGray{4, 1, "GRAY", "GRAY"};

}  // namespace

void ImageRecordDeleter::operator()(TIplBitmap* record) const {
    if (record == nullptr) return;
    // Headers only: the pixels stay the bitmap's.
    iplDeallocate(record->header, IPL_IMAGE_HEADER);
    if (record->alphaHeader != nullptr) iplDeallocate(record->alphaHeader, IPL_IMAGE_HEADER);
    // The record came from new in MakeImageRecord.
    delete record;
}

namespace {

// A library header laid over the bitmap's bottom-up buffer, whose lowest address is the
// bottom row of the picture.
IplImage* HeaderOver(TIEBitmap& bitmap, const RecordType& type) {
    // The header gets no alpha channel of its own, a bottom-left origin and rows aligned to 4
    // bytes. It has no region, mask, id or tiling and no allocated data; the data pointers are set
    // below.
    IplImage* header = iplCreateImageHeader(
        type.channels, 0, IPL_DEPTH_8U, type.colorModel, type.channelSeq, IPL_DATA_ORDER_PIXEL,
        IPL_ORIGIN_BL, 4, bitmap.Width(), bitmap.Height(), nullptr, nullptr, nullptr, nullptr);
    if (header == nullptr)
        throw HostError(QString("the image library refuses a %1 x %2 picture")
                            .arg(bitmap.Width())
                            .arg(bitmap.Height()));
    // In a bottom-up buffer the picture's last row sits lowest: for a height of 100, row 99 is the
    // buffer's start.
    char* lowest = reinterpret_cast<char*>(bitmap.ScanLine(bitmap.Height() - 1));
    header->imageData = lowest;
    header->imageDataOrigin = lowest;
    return header;
}

}  // namespace

ImageRecordPtr MakeImageRecord(TIEBitmap& bitmap) {
    const bool colour = bitmap.PixelFormat() == ie24RGB;
    if (!colour && bitmap.PixelFormat() != ie8g)
        throw HostError("only colour and gray images have records");
    const RecordType& type = colour ? kColour : kGray;
    // Value-initialised, so alphaHeader stays null unless set below, which the deleter relies on.
    ImageRecordPtr record(new TIplBitmap{});
    record->bitmap = &bitmap;
    record->iplType = type.code;
    record->header = HeaderOver(bitmap, type);
    // Both pointers start at the buffer's lowest row, matching the header.
    record->bitsOrigin = record->bits = bitmap.ScanLine(bitmap.Height() - 1);
    record->rowStride = bitmap.RowLen();
    if (colour && bitmap.HasAlphaChannel()) {
        TIEBitmap& alpha = *bitmap.AlphaChannel();
        record->alphaHeader = HeaderOver(alpha, kGray);
        record->alphaBitsOrigin = record->alphaBits = alpha.ScanLine(alpha.Height() - 1);
    }
    return record;
}
