// The library's remap over cv::remap: pixels whose sample falls outside the source keep their
// values, samples inside use replicated borders.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ipl/Ipl.h"
#include "ipl/IplMat.h"
#include "parallel/ParallelBands.h"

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

// A run of pixels in one row whose samples fall outside the source.
struct Run {
    int row;
    int x;
    int count;
};

// The destination pixels of a band that the remap must leave as they are: found from the maps,
// saved before the band is remapped in place and put back after it.
class OutsidePixels {
public:
    void Save(const cv::Mat& mapX, const cv::Mat& mapY, const cv::Mat& to, const cv::Rect& area,
              InsideRange rangeX, InsideRange rangeY) {
        runs_.clear();
        saved_.clear();
        outside_.resize(static_cast<size_t>(area.width));
        const size_t pixelBytes = to.elemSize();
        for (int y = area.y; y < area.y + area.height; ++y) {
            if (!MarkRow(mapX.ptr<float>(y), mapY.ptr<float>(y), area.width, rangeX, rangeY))
                continue;
            // Runs of flags 1 between flags 0, found with memchr: most of a row is inside.
            const uchar* flags = outside_.data();
            const uchar* end = flags + area.width;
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

    void Restore(cv::Mat& to) const {
        const size_t pixelBytes = to.elemSize();
        const uchar* from = saved_.data();
        for (const Run& run : runs_) {
            const size_t bytes = run.count * pixelBytes;
            std::memcpy(to.ptr(run.row) + run.x * pixelBytes, from, bytes);
            from += bytes;
        }
    }

private:
    // Flags the row's outside samples (NaN included); false when there are none. Written
    // without branches so that it vectorises.
    bool MarkRow(const float* xs, const float* ys, int count, InsideRange rangeX,
                 InsideRange rangeY) {
        uchar any = 0;
        for (int x = 0; x < count; ++x) {
            const bool inside = (xs[x] >= rangeX.low) & (xs[x] <= rangeX.high) &
                                (ys[x] >= rangeY.low) & (ys[x] <= rangeY.high);
            outside_[x] = static_cast<uchar>(!inside);
            any |= outside_[x];
        }
        return any != 0;
    }

    std::vector<uchar> outside_;
    std::vector<Run> runs_;
    std::vector<uchar> saved_;
};

}  // namespace

void iplRemap(const IplImage* src, const IplImage* xMap, const IplImage* yMap, IplImage* dst,
              int interpolate) {
    const cv::Mat from = RegionMat(src);
    const cv::Mat mapX = RegionMat(xMap);
    const cv::Mat mapY = RegionMat(yMap);
    cv::Mat to = RegionMat(dst);
    if (from.empty() || to.empty() || mapX.empty() || mapY.empty()) return;
    if (from.type() != to.type() || mapX.type() != CV_32FC1 || mapY.type() != CV_32FC1) return;
    if (from.data == to.data) return;  // remapping in place would read what it wrote
    // OpenCV keeps map coordinates in 16 bits.
    if (std::max({from.cols, from.rows, to.cols, to.rows}) >= IPL_REMAP_MAX_SIZE) return;

    const int width = std::min({to.cols, mapX.cols, mapY.cols});
    const int height = std::min({to.rows, mapX.rows, mapY.rows});
    const int method = interpolate == IPL_INTER_NN       ? cv::INTER_NEAREST
                       : interpolate == IPL_INTER_LINEAR ? cv::INTER_LINEAR
                                                         : cv::INTER_CUBIC;
    // Bands of about 256 KiB of output, remapped straight into the destination; the pixels
    // whose sample falls outside are saved first and put back after.
    const int bandRows = std::max(1, static_cast<int>((256 * 1024) / (width * from.elemSize())));
    const int bands = (height + bandRows - 1) / bandRows;
    const InsideRange rangeX = InsideRangeOf(from.cols);
    const InsideRange rangeY = InsideRangeOf(from.rows);

    parallel::ParallelBands(bands, 1, [&](int first, int last) {
        OutsidePixels outside;
        for (int band = first; band < last; ++band) {
            const int y0 = band * bandRows;
            const cv::Rect area(0, y0, width, std::min(height, y0 + bandRows) - y0);
            outside.Save(mapX, mapY, to, area, rangeX, rangeY);
            cv::Mat target = to(area);
            // Inside a parallel loop OpenCV runs this remap on the calling thread.
            cv::remap(from, target, mapX(area), mapY(area), method, cv::BORDER_REPLICATE);
            outside.Restore(to);
        }
    });
}
