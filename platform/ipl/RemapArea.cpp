#include "ipl/RemapArea.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ipl/Ipl.h"
#include "ipl/VectorClones.h"

namespace {

// Map values whose nearest source pixel, as OpenCV rounds them (to nearest, ties to even), lies
// inside a source of `size` pixels along one axis: round(v) >= 0 <=> v >= -0.5, and
// round(v) <= size - 1 <=> v < size - 0.5, or v == size - 0.5 when size - 1 is even.
struct InsideRange {
    float low;
    float high;
};

InsideRange InsideRangeOf(int size) {
    const float half = static_cast<float>(size) - 0.5f;  // exact below 2^23
    return {-0.5f, (size - 1) % 2 == 0 ? half : std::nextafter(half, -1.0f)};
}

// Flags the samples outside (NaN included) with 1; the result is 1 when any is. Written
// without branches so that it vectorises.
TESSELATOR_VECTOR_CLONES uchar FlagOutside(const float* __restrict xs, const float* __restrict ys,
                                           int count, InsideRange rangeX, InsideRange rangeY,
                                           uchar* __restrict outside) {
    uchar any = 0;
    for (int x = 0; x < count; ++x) {
        const bool inside = (xs[x] >= rangeX.low) & (xs[x] <= rangeX.high) & (ys[x] >= rangeY.low) &
                            (ys[x] <= rangeY.high);
        outside[x] = static_cast<uchar>(!inside);
        any |= outside[x];
    }
    return any;
}

}  // namespace

int CvInterpolation(int interpolate) {
    if (interpolate == IPL_INTER_NN) return cv::INTER_NEAREST;
    return interpolate == IPL_INTER_LINEAR ? cv::INTER_LINEAR : cv::INTER_CUBIC;
}

bool RemapPairUsable(const cv::Mat& from, const cv::Mat& to) {
    if (from.empty() || to.empty() || from.type() != to.type()) return false;
    if (from.data == to.data) return false;
    // OpenCV keeps map coordinates in 16 bits.
    return std::max({from.cols, from.rows, to.cols, to.rows}) < IPL_REMAP_MAX_SIZE;
}

void OutsidePixels::Save(const cv::Mat& mapX, const cv::Mat& mapY, const cv::Mat& to,
                         cv::Size sourceSize) {
    runs_.clear();
    saved_.clear();
    outside_.resize(static_cast<size_t>(to.cols));
    const size_t pixelBytes = to.elemSize();
    const InsideRange rangeX = InsideRangeOf(sourceSize.width);
    const InsideRange rangeY = InsideRangeOf(sourceSize.height);
    for (int y = 0; y < to.rows; ++y) {
        if (FlagOutside(mapX.ptr<float>(y), mapY.ptr<float>(y), to.cols, rangeX, rangeY,
                        outside_.data()) == 0)
            continue;
        // Runs of flags 1 between flags 0, found with memchr: most of a row is inside.
        const uchar* flags = outside_.data();
        const uchar* end = flags + to.cols;
        for (const uchar* at = flags; at < end;) {
            const auto* first = static_cast<const uchar*>(std::memchr(at, 1, end - at));
            if (first == nullptr) break;
            const auto* stop = static_cast<const uchar*>(std::memchr(first, 0, end - first));
            at = stop != nullptr ? stop : end;
            const int x = static_cast<int>(first - flags);
            const int count = static_cast<int>(at - first);
            runs_.push_back({y, x, count});
            const uchar* pixels = to.ptr(y) + x * pixelBytes;
            saved_.insert(saved_.end(), pixels, pixels + count * pixelBytes);
        }
    }
}

void OutsidePixels::Restore(cv::Mat& to) const {
    const size_t pixelBytes = to.elemSize();
    const uchar* from = saved_.data();
    for (const Run& run : runs_) {
        const size_t bytes = run.count * pixelBytes;
        std::memcpy(to.ptr(run.row) + run.x * pixelBytes, from, bytes);
        from += bytes;
    }
}

void RemapArea(const cv::Mat& from, cv::Mat to, const cv::Mat& mapX, const cv::Mat& mapY,
               int method, OutsidePixels& outside) {
    outside.Save(mapX, mapY, to, from.size());
    cv::remap(from, to, mapX, mapY, method, cv::BORDER_REPLICATE);
    outside.Restore(to);
}
