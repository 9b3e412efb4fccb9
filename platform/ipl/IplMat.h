// Matrices laid over library images, shared by the library's operations, and the one table of
// the depth codes the library knows.
#pragma once

#include <opencv2/core.hpp>

#include "ipl/Ipl.h"

// A depth code with its bits per channel and OpenCV's depth; cvDepth is -1 for a depth with no
// matrix form (1-bit images).
struct IplDepthCode {
    int depth;
    int bits;
    int cvDepth;
};
// The entry of a depth code; null for a code the library does not know.
const IplDepthCode* FindDepthCode(int depth);

// Whether a matrix can be laid over the header: a depth with a matrix form, 1 to 4 channels, a
// positive size, and a row step that holds a row and is a whole number of channel values.
bool HasMatrixLayout(const IplImage& image);
// The whole image as a matrix over its own buffer, buffer row 0 first; empty when the image
// has no pixels or no matrix layout.
cv::Mat WholeMat(const IplImage* image);
// The image's region of interest (clipped to the image), or the whole image.
cv::Mat RegionMat(const IplImage* image);

// Runs an operation's body. An exception (OpenCV's or the allocator's) ends the operation
// there: none crosses the library's boundary, and the caller sees an operation that did not
// complete, as with any header the library cannot work on.
template <class Body>
void Guarded(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}
