// The library's remap hands OpenCV its maps in OpenCV's fixed-point form, converted by itself:
// the result equals cv::remap given the float maps, with the pixels whose nearest source pixel
// lies outside the source left as they were, on maps full of rounding ties, negative fractions
// and values at the source's edges.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>
#include <vector>

#include "ipl/Ipl.h"
#include "tests/platform/IplBuffers.h"

namespace {

constexpr int kWidth = 19;
constexpr int kHeight = 13;

// A value near `v` picked by `k`: on a 1/64 grid (so 32 v falls on ties half the time), or at
// the edges where rounding decides inside or outside, or not a number at all.
float Tricky(int v, int k, int size) {
    const float edges[] = {-0.5f,
                           std::nextafter(-0.5f, 0.0f),
                           std::nextafter(-0.5f, -1.0f),
                           static_cast<float>(size) - 0.5f,
                           std::nextafter(static_cast<float>(size) - 0.5f, 0.0f),
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -1e30f};
    if (k % 11 == 0) return edges[(k / 11) % 8];
    return static_cast<float>(v) + static_cast<float>(k % 97 - 48) / 64.0f;
}

// Inside when the nearest source pixel (ties to even) is in the source on both axes.
bool Inside(float x, float y) {
    const auto in = [](float v, int size) {
        const float r = std::nearbyint(v);
        return r >= 0.0f && r <= static_cast<float>(size - 1);  // false for NaN
    };
    return in(x, kWidth) && in(y, kHeight);
}

class RemapFixedPoint : public ::testing::TestWithParam<int> {};

TEST_P(RemapFixedPoint, EqualsOpenCvsRemapOfTheFloatMaps) {
    const int methods[] = {cv::INTER_NEAREST, cv::INTER_LINEAR, cv::INTER_CUBIC};
    for (const int channels : {1, 3}) {
        Buffer src(kWidth, kHeight, channels), dst(kWidth, kHeight, channels);
        FillPattern(src);
        std::fill(dst.bytes.begin(), dst.bytes.end(), 201);
        Maps maps(kWidth, kHeight);
        for (int r = 0; r < kHeight; ++r)
            for (int c = 0; c < kWidth; ++c) {
                const int k = r * kWidth + c;
                maps.x.F(c, r) = Tricky(c, k, kWidth);
                maps.y.F(c, r) = Tricky(r, k * 7 + 3, kHeight);
            }
        const int type = CV_MAKETYPE(CV_8U, channels);
        const cv::Mat from(kHeight, kWidth, type, src.bytes.data(), src.header->widthStep);
        const cv::Mat mapX(kHeight, kWidth, CV_32FC1, maps.x.bytes.data(),
                           maps.x.header->widthStep);
        const cv::Mat mapY(kHeight, kWidth, CV_32FC1, maps.y.bytes.data(),
                           maps.y.header->widthStep);
        cv::Mat expected(kHeight, kWidth, type, cv::Scalar::all(201));
        cv::Mat remapped;
        cv::remap(from, remapped, mapX, mapY, methods[GetParam()], cv::BORDER_REPLICATE);
        for (int r = 0; r < kHeight; ++r)
            for (int c = 0; c < kWidth; ++c)
                if (Inside(mapX.at<float>(r, c), mapY.at<float>(r, c)))
                    std::memcpy(expected.ptr(r, c), remapped.ptr(r, c), channels);

        iplRemap(src.header, maps.x.header, maps.y.header, dst.header, GetParam());
        for (int r = 0; r < kHeight; ++r) {
            ASSERT_EQ(std::memcmp(dst.Row(r), expected.ptr(r), kWidth * channels), 0)
                << channels << " channels, row " << r;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interpolations, RemapFixedPoint,
                         ::testing::Values(IPL_INTER_NN, IPL_INTER_LINEAR, IPL_INTER_CUBIC));

}  // namespace
