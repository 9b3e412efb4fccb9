#include "support/RecordLies.h"

#include <span>

namespace {

// Depth codes whose bits times the channel count still make the bitmap's bits per pixel.
struct DepthLie {
    const char* name;
    int depth;
    int channels;
};
constexpr DepthLie kColourDepthLies[] = {
    {"signed 8-bit x 3", IPL_DEPTH_SIGN | 8, 3},
    {"24-bit x 1", 24, 1},
    {"12-bit x 2", 12, 2},
    {"4-bit x 6", 4, 6},
    {"1-bit x 24", 1, 24},
};
constexpr DepthLie kGrayDepthLies[] = {
    {"1-bit x 8", 1, 8},
    {"signed 8-bit x 1", IPL_DEPTH_SIGN | 8, 1},
};

// Moves the bitmap to a new buffer of its own size (a new buffer always lies elsewhere): a
// record made before holds the old one.
void Reallocate(TIEBitmap& bitmap) { bitmap.SetWidth(bitmap.Width()); }

IplROI gRegion{0, 0, 0, 1, 1};

}  // namespace

std::vector<RecordLie> RecordLies(TIEPixelFormat format) {
    using F = ForgedRecord;
    std::vector<RecordLie> lies = {
        {"no header", Refusal::noRecord, [](F& f) { f.record.header = nullptr; }},
        {"no bitmap", Refusal::noRecord, [](F& f) { f.record.bitmap = nullptr; }},
        {"bitmap emptied", Refusal::emptyBitmap, [](F& f) { f.record.bitmap->SetHeight(0); }},
        {"bitmap resized after the record", Refusal::headerSize,
         [](F& f) { f.record.bitmap->SetWidth(f.record.bitmap->Width() + 3); }},
        {"header a pixel wider", Refusal::headerSize, [](F& f) { ++f.header.width; }},
        {"header a row lower", Refusal::headerSize, [](F& f) { --f.header.height; }},
        {"float depth", Refusal::headerDepth, [](F& f) { f.header.depth = IPL_DEPTH_32F; }},
        {"4 channels", Refusal::headerChannels, [](F& f) { f.header.nChannels = 4; }},
        {"row step 4 bytes larger", Refusal::headerRowStep, [](F& f) { f.header.widthStep += 4; }},
        {"row step below width x channels", Refusal::headerRowStep,
         [](F& f) { f.header.widthStep = f.header.width * f.header.nChannels - 1; }},
        {"negative row step", Refusal::headerRowStep,
         [](F& f) { f.header.widthStep = -f.header.widthStep; }},
        {"bitmap moved to a new buffer", Refusal::headerData,
         [](F& f) { Reallocate(*f.record.bitmap); }},
        {"data a row up", Refusal::headerData,
         [](F& f) { f.header.imageData += f.header.widthStep; }},
        {"data origin elsewhere", Refusal::headerData, [](F& f) { ++f.header.imageDataOrigin; }},
        {"top-left origin", Refusal::headerOrigin, [](F& f) { f.header.origin = IPL_ORIGIN_TL; }},
        {"planes in sequence", Refusal::headerOrigin, [](F& f) { f.header.dataOrder = 1; }},
        {"region attached", Refusal::headerRegion, [](F& f) { f.header.roi = &gRegion; }},
        {"bit pointer a row up", Refusal::recordBits,
         [](F& f) { f.record.bits += f.header.widthStep; }},
        {"row stride 0", Refusal::recordBits, [](F& f) { f.record.rowStride = 0; }},
        {"alpha channel a pixel wider", Refusal::alphaChannel,
         [](F& f) {
             TIEBitmap& bitmap = *f.record.bitmap;
             bitmap.AlphaChannel()->SetWidth(bitmap.Width() + 1);
         }},
        {"alpha channel a row lower", Refusal::alphaChannel,
         [](F& f) {
             TIEBitmap& bitmap = *f.record.bitmap;
             bitmap.AlphaChannel()->SetHeight(bitmap.Height() - 1);
         }},
        {"alpha channel in colour", Refusal::alphaChannel,
         [](F& f) { f.record.bitmap->AlphaChannel()->SetPixelFormat(ie24RGB); }},
    };
    const std::span<const DepthLie> depthLies =
        format == ie24RGB ? std::span<const DepthLie>(kColourDepthLies) : kGrayDepthLies;
    for (const DepthLie& lie : depthLies) {
        lies.push_back({lie.name, Refusal::headerDepth, [lie](F& f) {
                            f.header.depth = lie.depth;
                            f.header.nChannels = lie.channels;
                        }});
    }
    return lies;
}

std::vector<uint8_t> ImageBytes(const TIEBitmap* bitmap) {
    std::vector<uint8_t> bytes;
    for (; bitmap != nullptr; bitmap = bitmap->AlphaChannelOrNull()) {
        const int32_t shape[] = {bitmap->Width(), bitmap->Height(), bitmap->PixelFormat()};
        const auto* shapeBytes = reinterpret_cast<const uint8_t*>(shape);
        bytes.insert(bytes.end(), shapeBytes, shapeBytes + sizeof shape);
        const uint8_t* pixels = bitmap->Bits();
        bytes.insert(bytes.end(), pixels,
                     pixels + static_cast<size_t>(bitmap->RowLen()) * bitmap->Height());
    }
    return bytes;
}
