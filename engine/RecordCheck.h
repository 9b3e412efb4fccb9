// The checks of what a host hands the engine. Every record is input: before any header, bit
// pointer or stride of it is used, the record must describe its bitmap exactly, and the images a
// run writes must share no memory with the images it reads or with each other. A refusal names
// its rule, so that a caller can tell which one turned the input away.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/IplBitmap.h"

class TIEBitmap;
enum TIEPixelFormat : int32_t;

enum class Refusal : uint8_t {
    none,
    // The record against its bitmap.
    noRecord,           // no record, or one without a bitmap or a header
    emptyBitmap,        // a bitmap without pixels
    unprocessedFormat,  // a pixel format the library has no exact layout for
    headerSize,         // the header's width or height is not the bitmap's
    headerDepth,        // the header's depth code is not the bitmap's
    headerChannels,     // the header's channel count is not the bitmap's
    headerRowStep,      // the header's row step is not the bitmap's row length
    headerData,         // the header's data pointers are not at the bitmap's lowest scan line
    headerOrigin,       // the header is not bottom-left and pixel-interleaved
    headerRegion,       // the header carries a region of interest
    recordBits,         // the record's bit pointer or row stride is not the bitmap's
    alphaChannel,       // the bitmap's alpha channel is not 8-bit gray of the bitmap's size
    // What a run needs of its images.
    pixelFormat,   // not the pixel format the run works in
    imageSize,     // not the current image's size
    tooLarge,      // beyond what the library can work on
    sharedMemory,  // an image the run writes overlaps another image of the run
    // What a run needs of its parameters.
    repeat,          // fewer than one step, or more than a run may take
    noDisplacement,  // no displacement function
    blendMode,       // a blend with an operation beyond the table
    grid,            // no whole tile, or tiles beyond the picture
    sliceSettings,   // offsets, sizes or pen beyond what the renderer's arithmetic holds
};

// The rule's name, for messages.
const char* RefusalName(Refusal refusal);

// Whether the record describes its bitmap: header size, depth, channels, row step, data
// pointers, origin and no region; the record's bit pointer and row stride; an alpha channel,
// when there is one, of 8-bit gray and the bitmap's size.
Refusal CheckRecord(const TIplBitmap* record);
// CheckRecord, then the pixel format and the size that the run needs.
Refusal CheckImage(const TIplBitmap* record, TIEPixelFormat format, int width, int height);
// Whether a bare bitmap's alpha channel, when it has one, is 8-bit gray of the bitmap's size.
bool AlphaChannelFits(const TIEBitmap& bitmap);

// Whether any bitmap of `written` shares a bitmap object or pixel memory (alpha channels
// included) with another of `written` or with one of `readOnly`. Null entries are skipped.
bool SharesMemory(std::initializer_list<const TIEBitmap*> written,
                  std::initializer_list<const TIEBitmap*> readOnly);
