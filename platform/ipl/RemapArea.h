// The pixel work shared by the library's remaps: one area of the destination sampled from the
// whole source through that area's maps,
//   to(x, y) = from(mapX(x, y), mapY(x, y)),
// with replicated borders for samples inside the source, and the destination pixel left as it
// is where the nearest source pixel is not in the source.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The OpenCV interpolation for the library's code: 0 nearest, 1 linear, anything else cubic.
int CvInterpolation(int interpolate);

// Whether `from` can be remapped into `to`: the same pixel type, separate buffers (remapping in
// place would read what it wrote) and sides below the library's limit.
bool RemapPairUsable(const cv::Mat& from, const cv::Mat& to);

// Remaps areas one after another on one thread, reusing its buffers: the maps in OpenCV's
// fixed-point form and the pixels the remap must leave alone.
class AreaRemapper {
public:
    // Remaps `to` (of the maps' size) from `from` with the OpenCV interpolation `method`, on the
    // calling thread when called inside a parallel loop.
    void Remap(const cv::Mat& from, cv::Mat to, const cv::Mat& mapX, const cv::Mat& mapY,
               int method);

private:
    struct Run {
        int row;
        int x;
        int count;
    };
    // Keeps the pixels of row `row` of `to` flagged in outside_.
    void KeepOutside(const cv::Mat& to, int row);
    void PutOutsideBack(cv::Mat& to) const;

    cv::Mat xy_;         // CV_16SC2: whole source pixels
    cv::Mat fractions_;  // CV_16UC1: the fraction table's index, for linear and cubic
    std::vector<uchar> outside_;
    std::vector<Run> runs_;
    std::vector<uchar> saved_;
};
