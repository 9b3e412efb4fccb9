// The image bridge: library headers laid over TIEBitmap buffers, and the TIplBitmap record
// built from them. No pixel is copied: the headers point into the bitmap's own buffer.
#pragma once

#include <cstdint>

#include "engine/IplBitmap.h"

class TIEBitmap;
struct IplImage;

// Type codes of CreateIplHeader and of a record's iplType: channels and depth of each.
constexpr int32_t kIplType24Rgb = 0;  // 3 x 8-bit, B, G, R
constexpr int32_t kIplTypeHls = 1;    // 3 x 8-bit
constexpr int32_t kIplTypeXyz = 2;    // 3 x 8-bit
constexpr int32_t kIplTypeYCr = 3;    // 3 x 8-bit
constexpr int32_t kIplType8Gray = 4;
constexpr int32_t kIplType48Rgb = 5;        // 3 x 16-bit unsigned
constexpr int32_t kIplType1Gray = 6;        // 1 bit per pixel
constexpr int32_t kIplType48RgbSigned = 7;  // 3 x 16-bit signed; also every unknown format
constexpr int32_t kIplType32Float = 8;

// Bits per pixel of the 8-bit gray images, as RowPadding takes them.
constexpr int32_t kBitsPerGrayPixel = 8;

// A header of that size and type code without pixel data; codes outside 0..8 act as 0.
// Null when the library cannot create it.
IplImage* CreateIplHeader(int32_t width, int32_t height, int32_t typeCode);
// ie24RGB kIplType24Rgb, ie8g kIplType8Gray, ie1g kIplType1Gray, ie32f kIplType32Float, any
// other format kIplType48RgbSigned.
int32_t IplTypeOf(const TIEBitmap& bitmap);
// The channels and depth code of a type code's headers; codes outside 0..8 act as 0.
struct IplLayout {
    int channels;
    int depth;
};
IplLayout IplLayoutOf(int32_t typeCode);
// The lowest address of the bitmap's bottom-up buffer (its scan line Height - 1); null for a
// bitmap without pixels.
uint8_t* LowestScanLine(TIEBitmap& bitmap);
const uint8_t* LowestScanLine(const TIEBitmap& bitmap);
// A header over the bitmap's pixels: both data pointers at its lowest scan line.
IplImage* CreateIplHeaderFor(TIEBitmap& bitmap);
// Bytes per row, padded to 4, for ie24RGB and ie8g; 0 for every other format.
int32_t RowStride(const TIEBitmap& bitmap);
// Padding bytes (0..3) at the end of a row: 24 bits per pixel counts 3 bytes, anything else 1.
int32_t RowPadding(int32_t width, int32_t bitsPerPixel);
// A new record describing the bitmap; never creates an alpha channel.
TIplBitmap* WrapBitmap(TIEBitmap* bitmap);
// Frees the record and its headers (the bitmap too when asked); null does nothing.
void FreeWrapper(TIplBitmap* record, bool deleteBitmap);
