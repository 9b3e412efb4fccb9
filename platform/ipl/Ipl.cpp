// The image processing library over OpenCV. Every operation lays cv::Mat headers over the
// caller's buffers; nothing is copied except where an operation's result says so. The remap
// lives in IplRemap.cpp.
#include "ipl/Ipl.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ipl/FloatBuffers.h"
#include "ipl/IplMat.h"

namespace {

// Bits per channel of a depth code; 0 for a code the library does not know.
int BitsPerChannel(int depth) {
    const IplDepthCode* code = FindDepthCode(depth);
    return code != nullptr ? code->bits : 0;
}

// Four characters at most, not terminated when all four are used ("GRAY").
void CopyText(char (&dst)[4], const char* text) {
    if (text != nullptr) std::memcpy(dst, text, std::min(std::strlen(text), sizeof dst));
}

size_t BufferSize(const IplImage& image) {
    return (static_cast<size_t>(image.imageSize) + 63) / 64 * 64;
}

}  // namespace

IplImage* iplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel,
                               const char* channelSeq, int dataOrder, int origin, int align,
                               int width, int height, IplROI* roi, IplImage* /*maskROI*/,
                               void* /*imageId*/, void* /*tileInfo*/) {
    const int bits = BitsPerChannel(depth);
    if (bits == 0 || nChannels < 1 || nChannels > 4 || width < 1 || height < 1) return nullptr;
    if (align != 4 && align != 8) return nullptr;
    const long long rowBits = static_cast<long long>(width) * nChannels * bits;
    const long long rowBytes = ((rowBits + 7) / 8 + align - 1) / align * align;
    if (rowBytes * height > INT_MAX) return nullptr;

    auto* image = new (std::nothrow) IplImage;
    if (image == nullptr) return nullptr;
    image->nChannels = nChannels;
    image->alphaChannel = alphaChannel;
    image->depth = depth;
    CopyText(image->colorModel, colorModel);
    CopyText(image->channelSeq, channelSeq);
    image->dataOrder = dataOrder;
    image->origin = origin;
    image->align = align;
    image->width = width;
    image->height = height;
    image->roi = roi;
    image->widthStep = static_cast<int>(rowBytes);
    image->imageSize = static_cast<int>(rowBytes * height);
    return image;
}

void iplAllocateImageFP(IplImage* image, int doFill, float fillValue) {
    if (image == nullptr || image->depth != IPL_DEPTH_32F || image->imageData != nullptr) return;
    // The buffer is sized from imageSize: a header whose rows would not fit in it gets none.
    if (!HasMatrixLayout(*image) ||
        int64_t{image->widthStep} * image->height > int64_t{image->imageSize}) {
        return;
    }
    auto* data = static_cast<char*>(TakeFloatBuffer(BufferSize(*image)));
    if (data == nullptr) return;
    image->imageData = image->imageDataOrigin = data;
    image->ownsData = true;
    if (doFill != 0) Guarded([&] { WholeMat(image).setTo(fillValue); });
}

void iplDeallocate(IplImage* image, int flag) {
    if (image == nullptr) return;
    if ((flag & IPL_IMAGE_DATA) != 0 && image->ownsData) {
        GiveFloatBuffer(image->imageDataOrigin, BufferSize(*image));
        image->imageData = image->imageDataOrigin = nullptr;
        image->ownsData = false;
    }
    if ((flag & IPL_IMAGE_ROI) != 0) {
        delete image->roi;
        image->roi = nullptr;
    }
    if ((flag & IPL_IMAGE_HEADER) != 0) {
        // never leak owned pixels
        if (image->ownsData) GiveFloatBuffer(image->imageDataOrigin, BufferSize(*image));
        delete image;
    }
}

IplROI* iplCreateROI(int coi, int xOffset, int yOffset, int width, int height) {
    return new (std::nothrow) IplROI{coi, xOffset, yOffset, width, height};
}

void iplSetROI(IplROI* roi, int coi, int xOffset, int yOffset, int width, int height) {
    if (roi != nullptr) *roi = IplROI{coi, xOffset, yOffset, width, height};
}

void iplDeleteROI(IplROI* roi) { delete roi; }

void iplCopy(const IplImage* src, IplImage* dst) {
    Guarded([&] {
        const cv::Mat from = RegionMat(src);
        cv::Mat to = RegionMat(dst);
        if (from.empty() || to.empty() || from.type() != to.type()) return;
        if (from.data == to.data) return;
        // Row by row: a tile repeated over an image copies many tiny regions, so no per-call
        // setup. memmove, as two headers may lie over one buffer.
        const size_t bytes = std::min(from.cols, to.cols) * from.elemSize();
        const int rows = std::min(from.rows, to.rows);
        for (int y = 0; y < rows; ++y) std::memmove(to.ptr(y), from.ptr(y), bytes);
    });
}

void iplColorToGray(const IplImage* src, IplImage* dst) {
    Guarded([&] {
        const cv::Mat from = RegionMat(src);
        cv::Mat to = RegionMat(dst);
        if (from.empty() || to.empty() || from.type() != CV_8UC3 || to.type() != CV_8UC1) return;
        const cv::Rect common(0, 0, std::min(from.cols, to.cols), std::min(from.rows, to.rows));
        cv::Mat target = to(common);
        cv::cvtColor(from(common), target, cv::COLOR_BGR2GRAY);
    });
}

void iplPutPixel(IplImage* image, int x, int y, const void* pixel) {
    if (image == nullptr || image->imageData == nullptr || pixel == nullptr) return;
    if (!HasMatrixLayout(*image)) return;
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return;
    const int bits = BitsPerChannel(image->depth);
    const int row = image->origin == IPL_ORIGIN_BL ? image->height - 1 - y : y;
    const size_t pixelBytes = static_cast<size_t>(bits / 8) * image->nChannels;
    std::memcpy(image->imageData + static_cast<ptrdiff_t>(row) * image->widthStep +
                    static_cast<ptrdiff_t>(x) * pixelBytes,
                pixel, pixelBytes);
}
