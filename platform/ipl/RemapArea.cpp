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

// One row of float maps in OpenCV's fixed-point form, as cv::remap would convert it itself:
// with fractions (linear, cubic) X = round(32 x), Y = round(32 y), xy = (X >> 5, Y >> 5) and
// index = (Y & 31) * 32 + (X & 31); without (nearest) xy = (round(x), round(y)); rounding to
// nearest, ties to even. Samples outside (NaN included) are flagged 1 in `outside` and get
// (0, 0), their pixels being put back after the remap. Returns 1 when any sample is outside.
// Written without branches so that it vectorises.
TESSELATOR_VECTOR_CLONES uchar FixedRow(const float* __restrict xs, const float* __restrict ys,
                                        int count, InsideRange rangeX, InsideRange rangeY,
                                        bool withFractions, short* __restrict xy,
                                        ushort* __restrict index, uchar* __restrict outside) {
    const float scale = withFractions ? static_cast<float>(cv::INTER_TAB_SIZE) : 1.0f;
    const int shift = withFractions ? cv::INTER_BITS : 0;
    const int mask = withFractions ? cv::INTER_TAB_SIZE - 1 : 0;
    uchar any = 0;
    for (int x = 0; x < count; ++x) {
        const bool inside = (xs[x] >= rangeX.low) & (xs[x] <= rangeX.high) & (ys[x] >= rangeY.low) &
                            (ys[x] <= rangeY.high);
        // Inside, |32 v| < 2^20: the product is exact and the rounded value fits an int.
        const int fx = static_cast<int>(std::nearbyint(inside ? xs[x] * scale : 0.0f));
        const int fy = static_cast<int>(std::nearbyint(inside ? ys[x] * scale : 0.0f));
        xy[2 * x] = static_cast<short>(fx >> shift);
        xy[2 * x + 1] = static_cast<short>(fy >> shift);
        index[x] = static_cast<ushort>((fy & mask) * cv::INTER_TAB_SIZE + (fx & mask));
        outside[x] = static_cast<uchar>(!inside);
        any |= outside[x];
    }
    return any;
}

// `store` with at least rows x cols elements of `type`, viewed as rows x cols.
cv::Mat Reserve(cv::Mat& store, int rows, int cols, int type) {
    if (store.type() != type || store.cols != cols || store.rows < rows)
        store.create(rows, cols, type);
    return store.rowRange(0, rows);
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

void AreaRemapper::Remap(const cv::Mat& from, cv::Mat to, const cv::Mat& mapX, const cv::Mat& mapY,
                         int method) {
    const bool withFractions = method != cv::INTER_NEAREST;
    cv::Mat xy = Reserve(xy_, to.rows, to.cols, CV_16SC2);
    cv::Mat fractions = Reserve(fractions_, to.rows, to.cols, CV_16UC1);
    outside_.resize(static_cast<size_t>(to.cols));
    runs_.clear();
    saved_.clear();
    const InsideRange rangeX = InsideRangeOf(from.cols);
    const InsideRange rangeY = InsideRangeOf(from.rows);
    for (int y = 0; y < to.rows; ++y) {
        if (FixedRow(mapX.ptr<float>(y), mapY.ptr<float>(y), to.cols, rangeX, rangeY, withFractions,
                     xy.ptr<short>(y), fractions.ptr<ushort>(y), outside_.data()) != 0) {
            KeepOutside(to, y);
        }
    }
    cv::remap(from, to, xy, withFractions ? fractions : cv::Mat(), method, cv::BORDER_REPLICATE);
    PutOutsideBack(to);
}

void AreaRemapper::KeepOutside(const cv::Mat& to, int row) {
    // Runs of flags 1 between flags 0, found with memchr: most of a row is inside.
    const size_t pixelBytes = to.elemSize();
    const uchar* flags = outside_.data();
    const uchar* end = flags + to.cols;
    for (const uchar* at = flags; at < end;) {
        const auto* first = static_cast<const uchar*>(std::memchr(at, 1, end - at));
        if (first == nullptr) break;
        const auto* stop = static_cast<const uchar*>(std::memchr(first, 0, end - first));
        at = stop != nullptr ? stop : end;
        const int x = static_cast<int>(first - flags);
        const int count = static_cast<int>(at - first);
        runs_.push_back({row, x, count});
        const uchar* pixels = to.ptr(row) + x * pixelBytes;
        saved_.insert(saved_.end(), pixels, pixels + count * pixelBytes);
    }
}

void AreaRemapper::PutOutsideBack(cv::Mat& to) const {
    const size_t pixelBytes = to.elemSize();
    const uchar* from = saved_.data();
    for (const Run& run : runs_) {
        const size_t bytes = run.count * pixelBytes;
        std::memcpy(to.ptr(run.row) + run.x * pixelBytes, from, bytes);
        from += bytes;
    }
}
