#include "parallel/ParallelBands.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>

namespace parallel {

void RunBands(int count, int grain, BandFunction body, void* context) {
    if (count <= 0) return;
    grain = std::max(grain, 1);
    const int bands = std::max(1, count / grain);
    if (bands == 1 || Threads() == 1) {
        body(context, 0, count);
        return;
    }
    // OpenCV splits the range into `bands` stripes of near-equal size.
    cv::parallel_for_(
        cv::Range(0, count), [&](const cv::Range& band) { body(context, band.start, band.end); },
        static_cast<double>(bands));
}

int Threads() { return std::max(1, cv::getNumThreads()); }

void SetThreads(int threads) { cv::setNumThreads(threads > 0 ? threads : -1); }

}  // namespace parallel
