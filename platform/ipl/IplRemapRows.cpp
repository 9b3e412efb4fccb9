#include "ipl/IplRemapRows.h"

#include <opencv2/core.hpp>

#include <new>

#include "ipl/IplMat.h"
#include "ipl/RemapArea.h"

struct IplRemapRowsBuffers {
    AreaRemapper remapper;
};

IplRemapRowsBuffers* iplCreateRemapRowsBuffers() { return new (std::nothrow) IplRemapRowsBuffers; }

void iplDeleteRemapRowsBuffers(IplRemapRowsBuffers* buffers) { delete buffers; }

void iplRemapRows(const IplImage* src, const float* xs, const float* ys, int y0, int rows,
                  IplImage* dst, int interpolate, IplRemapRowsBuffers* buffers) {
    const cv::Mat from = RegionMat(src);
    cv::Mat to = RegionMat(dst);
    if (!RemapPairUsable(from, to) || xs == nullptr || ys == nullptr || buffers == nullptr) return;
    if (y0 < 0 || rows < 1 || rows > to.rows - y0) return;
    // Headers over the caller's maps: nothing is copied.
    const cv::Mat mapX(rows, to.cols, CV_32FC1, const_cast<float*>(xs));
    const cv::Mat mapY(rows, to.cols, CV_32FC1, const_cast<float*>(ys));
    // Out of memory for the buffers leaves the rows part done.
    Guarded([&] {
        buffers->remapper.Remap(from, to.rowRange(y0, y0 + rows), mapX, mapY,
                                CvInterpolation(interpolate));
    });
}
