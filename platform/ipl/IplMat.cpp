#include "ipl/IplMat.h"

namespace {

int CvType(const IplImage* image) {
    switch (image->depth) {
    case IPL_DEPTH_8U: return CV_MAKETYPE(CV_8U, image->nChannels);
    case IPL_DEPTH_16U: return CV_MAKETYPE(CV_16U, image->nChannels);
    case IPL_DEPTH_16S: return CV_MAKETYPE(CV_16S, image->nChannels);
    case IPL_DEPTH_32F: return CV_MAKETYPE(CV_32F, image->nChannels);
    default: return -1;  // 1-bit images have no matrix form
    }
}

}  // namespace

cv::Mat WholeMat(const IplImage* image) {
    if (image == nullptr || image->imageData == nullptr) return {};
    const int type = CvType(image);
    if (type < 0) return {};
    return cv::Mat(image->height, image->width, type, image->imageData,
                   static_cast<size_t>(image->widthStep));
}

cv::Mat RegionMat(const IplImage* image) {
    cv::Mat whole = WholeMat(image);
    if (whole.empty() || image->roi == nullptr) return whole;
    const cv::Rect r =
        cv::Rect(image->roi->xOffset, image->roi->yOffset, image->roi->width, image->roi->height) &
        cv::Rect(0, 0, whole.cols, whole.rows);
    if (r.empty()) return {};
    return whole(r);
}
