// The image processing library: image headers laid over caller-owned pixel buffers and the ten
// operations the engine uses. OpenCV does the pixel work on matrices laid over the same memory.
//
// Row conventions: a header's imageData is the first row in memory. With origin
// IPL_ORIGIN_BL that is the bottom row of the picture. Regions of interest and remap map values
// count buffer rows (memory order); iplPutPixel counts picture rows from the top for a
// bottom-left image, so row r there is buffer row height - 1 - r.
#pragma once

#include <cstdint>

constexpr int IPL_DEPTH_1U = 1;
constexpr int IPL_DEPTH_8U = 8;
constexpr int IPL_DEPTH_16U = 16;
constexpr int IPL_DEPTH_32F = 32;
constexpr int IPL_DEPTH_SIGN = static_cast<int>(0x80000000u);
constexpr int IPL_DEPTH_16S = IPL_DEPTH_SIGN | 16;

constexpr int IPL_DATA_ORDER_PIXEL = 0;
constexpr int IPL_ORIGIN_TL = 0;
constexpr int IPL_ORIGIN_BL = 1;

// Free flags of iplDeallocate.
constexpr int IPL_IMAGE_HEADER = 1;
constexpr int IPL_IMAGE_DATA = 2;
constexpr int IPL_IMAGE_ROI = 4;
constexpr int IPL_IMAGE_TILE = 8;
constexpr int IPL_IMAGE_MASK = 16;
constexpr int IPL_IMAGE_ALL = 31;

constexpr int IPL_INTER_NN = 0;
constexpr int IPL_INTER_LINEAR = 1;
constexpr int IPL_INTER_CUBIC = 2;

struct IplROI {
    int coi = 0;
    int xOffset = 0;
    int yOffset = 0;
    int width = 0;
    int height = 0;
};

struct IplImage {
    int nChannels = 0;
    int alphaChannel = 0;
    int depth = 0;
    char colorModel[4] = {};
    char channelSeq[4] = {};
    int dataOrder = 0;
    int origin = 0;
    int align = 0;
    int width = 0;
    int height = 0;
    IplROI* roi = nullptr;
    int imageSize = 0;  // bytes of the whole buffer
    char* imageData = nullptr;
    int widthStep = 0;  // bytes per row, padded to align
    char* imageDataOrigin = nullptr;
    bool ownsData = false;  // pixel data allocated by iplAllocateImageFP
};

// Not an ordinal: whether the library's operations process images of this depth code (8U, 16U,
// 16S, 32F). Headers of other depths, of more than 4 channels or with a row step that does not
// hold a row are left alone by every operation. No operation lets an exception out.
bool iplProcessesDepth(int depth);

// Ordinal 38. Returns null for an unsupported geometry (size or depth).
IplImage* iplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel,
                               const char* channelSeq, int dataOrder, int origin, int align,
                               int width, int height, IplROI* roi, IplImage* maskROI, void* imageId,
                               void* tileInfo);
// Ordinal 6: gives a 32-bit float header its own buffer, filled with fillValue when doFill.
void iplAllocateImageFP(IplImage* image, int doFill, float fillValue);
// Ordinal 43: IPL_IMAGE_HEADER frees the header alone; IPL_IMAGE_ALL also the data it owns.
void iplDeallocate(IplImage* image, int flag);
// Ordinals 40, 159, 51.
IplROI* iplCreateROI(int coi, int xOffset, int yOffset, int width, int height);
void iplSetROI(IplROI* roi, int coi, int xOffset, int yOffset, int width, int height);
void iplDeleteROI(IplROI* roi);
// Ordinal 33: the source's region (or whole image) into the destination's region (or whole
// image), from their top-left corners in buffer rows; the common size is copied.
void iplCopy(const IplImage* src, IplImage* dst);
// Ordinal 20: 3-channel BGR 8-bit to 1-channel 8-bit gray.
void iplColorToGray(const IplImage* src, IplImage* dst);
// Ordinal 137: one pixel from the value at `pixel` (a float for 32F images, a byte per channel
// for 8U images).
void iplPutPixel(IplImage* image, int x, int y, const void* pixel);
// Ordinal 148: dst(x, y) = src(xMap(x, y), yMap(x, y)); a destination pixel whose sample falls
// outside the source (the nearest source pixel is not in it) is left unchanged. Images of
// IPL_REMAP_MAX_SIZE pixels or more on a side are not remapped (OpenCV keeps map coordinates
// in 16 bits).
constexpr int IPL_REMAP_MAX_SIZE = 32767;
void iplRemap(const IplImage* src, const IplImage* xMap, const IplImage* yMap, IplImage* dst,
              int interpolate);
