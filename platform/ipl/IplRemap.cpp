// The library's remap over cv::remap: pixels whose sample falls outside the source keep their
// values, samples inside use replicated borders.
#include <opencv2/core.hpp>

#include <algorithm>

#include "ipl/Ipl.h"
#include "ipl/IplMat.h"
#include "ipl/RemapArea.h"
#include "parallel/ParallelBands.h"

namespace {

void Remap(const IplImage* src, const IplImage* xMap, const IplImage* yMap, IplImage* dst,
           int interpolate) {
    const cv::Mat from = RegionMat(src);
    const cv::Mat mapX = RegionMat(xMap);
    const cv::Mat mapY = RegionMat(yMap);
    cv::Mat to = RegionMat(dst);
    if (!RemapPairUsable(from, to) || mapX.empty() || mapY.empty()) return;
    if (mapX.type() != CV_32FC1 || mapY.type() != CV_32FC1) return;

    const int width = std::min({to.cols, mapX.cols, mapY.cols});
    const int height = std::min({to.rows, mapX.rows, mapY.rows});
    const int method = CvInterpolation(interpolate);
    // Bands of about 256 KiB of output, remapped straight into the destination.
    const int bandRows = std::max(1, static_cast<int>((256 * 1024) / (width * from.elemSize())));
    const int bands = (height + bandRows - 1) / bandRows;

    parallel::ParallelBands(bands, 1, [&](int first, int last) {
        AreaRemapper remapper;
        for (int band = first; band < last; ++band) {
            const int y0 = band * bandRows;
            const cv::Rect area(0, y0, width, std::min(height, y0 + bandRows) - y0);
            remapper.Remap(from, to(area), mapX(area), mapY(area), method);
        }
    });
}

}  // namespace

void iplRemap(const IplImage* src, const IplImage* xMap, const IplImage* yMap, IplImage* dst,
              int interpolate) {
    Guarded([&] { Remap(src, xMap, yMap, dst, interpolate); });
}
