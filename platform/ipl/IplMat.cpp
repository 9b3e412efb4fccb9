#include "ipl/IplMat.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<IplDepthCode, 5> kDepthCodes = {{
    {IPL_DEPTH_1U, 1, -1},
    {IPL_DEPTH_8U, 8, CV_8U},
    {IPL_DEPTH_16U, 16, CV_16U},
    {IPL_DEPTH_16S, 16, CV_16S},
    {IPL_DEPTH_32F, 32, CV_32F},
}};

}  // namespace

const IplDepthCode* FindDepthCode(int depth) {
    for (const IplDepthCode& code : kDepthCodes) {
        if (code.depth == depth) return &code;
    }
    return nullptr;
}

bool iplProcessesDepth(int depth) {
    const IplDepthCode* code = FindDepthCode(depth);
    return code != nullptr && code->cvDepth >= 0;
}

bool HasMatrixLayout(const IplImage& image) {
    if (!iplProcessesDepth(image.depth)) return false;
    if (image.nChannels < 1 || image.nChannels > 4 || image.width < 1 || image.height < 1) {
        return false;
    }
    const int64_t channelBytes = FindDepthCode(image.depth)->bits / 8;
    const int64_t rowBytes = int64_t{image.width} * image.nChannels * channelBytes;
    return image.widthStep >= rowBytes && image.widthStep % channelBytes == 0;
}

cv::Mat WholeMat(const IplImage* image) {
    if (image == nullptr || image->imageData == nullptr || !HasMatrixLayout(*image)) return {};
    const int type = CV_MAKETYPE(FindDepthCode(image->depth)->cvDepth, image->nChannels);
    return cv::Mat(image->height, image->width, type, image->imageData,
                   static_cast<size_t>(image->widthStep));
}

cv::Mat RegionMat(const IplImage* image) {
    cv::Mat whole = WholeMat(image);
    if (whole.empty() || image->roi == nullptr) return whole;
    // Clipped in 64 bits: a region's offset plus its size may pass the 32-bit range.
    const IplROI& roi = *image->roi;
    const int64_t x0 = std::max<int64_t>(roi.xOffset, 0);
    const int64_t y0 = std::max<int64_t>(roi.yOffset, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{roi.xOffset} + roi.width, whole.cols);
    const int64_t y1 = std::min<int64_t>(int64_t{roi.yOffset} + roi.height, whole.rows);
    if (x1 <= x0 || y1 <= y0) return {};
    return whole(cv::Rect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                          static_cast<int>(y1 - y0)));
}
