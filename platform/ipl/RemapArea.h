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

// Reused buffers of the pixels that an area's remap must leave alone; one per thread.
class OutsidePixels {
public:
    // Finds the pixels of `to` whose samples fall outside a source of `sourceSize` and keeps
    // their values.
    void Save(const cv::Mat& mapX, const cv::Mat& mapY, const cv::Mat& to, cv::Size sourceSize);
    // Puts the kept values back.
    void Restore(cv::Mat& to) const;

private:
    struct Run {
        int row;
        int x;
        int count;
    };
    std::vector<uchar> outside_;
    std::vector<Run> runs_;
    std::vector<uchar> saved_;
};

// Remaps `to` (of the maps' size) from `from` with the OpenCV interpolation `method`, on the
// calling thread when called inside a parallel loop.
void RemapArea(const cv::Mat& from, cv::Mat to, const cv::Mat& mapX, const cv::Mat& mapY,
               int method, OutsidePixels& outside);
