// The library layer works on the caller's buffers in place: copies, regions, gray conversion,
// put pixel and remap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ipl/Ipl.h"
#include "tests/platform/IplBuffers.h"

namespace {

TEST(IplHeader, GeometryAndFailure) {
    IplImage* h = iplCreateImageHeader(3, 0, IPL_DEPTH_8U, "RGB", "BGR", 0, IPL_ORIGIN_BL, 4, 5, 2,
                                       nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->widthStep, 16);  // 15 bytes padded to 4
    EXPECT_EQ(h->imageSize, 32);
    EXPECT_EQ(h->imageData, nullptr);
    EXPECT_STREQ(h->colorModel, "RGB");
    iplDeallocate(h, IPL_IMAGE_HEADER);

    EXPECT_EQ(iplCreateImageHeader(3, 0, IPL_DEPTH_8U, "RGB", "BGR", 0, 1, 4, 0, 2, nullptr,
                                   nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(iplCreateImageHeader(1, 0, 12345, "GRAY", "GRAY", 0, 1, 4, 4, 4, nullptr, nullptr,
                                   nullptr, nullptr),
              nullptr);
}

TEST(IplHeader, AllocateFloatDataAndFreeAll) {
    IplImage* h = iplCreateImageHeader(1, 0, IPL_DEPTH_32F, "GRAY", "GRAY", 0, 1, 4, 7, 3, nullptr,
                                       nullptr, nullptr, nullptr);
    iplAllocateImageFP(h, 1, 2.5f);
    ASSERT_NE(h->imageData, nullptr);
    EXPECT_EQ(h->imageData, h->imageDataOrigin);
    EXPECT_EQ(reinterpret_cast<float*>(h->imageData)[20], 2.5f);
    iplDeallocate(h, IPL_IMAGE_ALL);  // leak-checked under the sanitizers
    iplDeallocate(nullptr, IPL_IMAGE_ALL);
}

TEST(IplCopy, WritesTheDestinationsOwnBuffer) {
    Buffer src(6, 4, 3), dst(6, 4, 3);
    FillPattern(src);
    uint8_t* before = dst.bytes.data();
    iplCopy(src.header, dst.header);
    EXPECT_EQ(dst.bytes.data(), before);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(std::memcmp(src.Row(r), dst.Row(r), 18), 0);
}

// A 3 x 2 tile copied edge to edge over a 7 x 5 image through one region moved about, as the
// background tile is: whole tiles from (0, 0), cut ones at the far edges keeping the tile's
// first columns and buffer rows.
TEST(IplCopy, RegionTilesEdgeToEdge) {
    Buffer tile(3, 2, 1), target(7, 5, 1);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) tile.Row(r)[c] = static_cast<uint8_t>(10 * r + c + 1);
    IplROI* roi = iplCreateROI(0, 0, 0, 3, 2);
    target.header->roi = roi;
    for (int y = 0; y < 5; y += 2)
        for (int x = 0; x < 7; x += 3) {
            iplSetROI(roi, 0, x, y, std::min(3, 7 - x), std::min(2, 5 - y));
            iplCopy(tile.header, target.header);
        }
    target.header->roi = nullptr;
    iplDeleteROI(roi);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(target.Row(r)[c], 10 * (r % 2) + c % 3 + 1) << c << "," << r;
}

TEST(IplCopy, MismatchedTypesCopyNothing) {
    Buffer src(4, 4, 3), dst(4, 4, 1);
    FillPattern(src);
    iplCopy(src.header, dst.header);
    for (uint8_t b : dst.bytes) EXPECT_EQ(b, 0);
}

TEST(IplColorToGray, WeightsBlueGreenRed) {
    Buffer src(2, 1, 3), dst(2, 1, 1);
    const uint8_t pixels[6] = {255, 0, 0, 0, 0, 255};  // pure blue, pure red (BGR order)
    std::memcpy(src.Row(0), pixels, 6);
    iplColorToGray(src.header, dst.header);
    EXPECT_EQ(dst.Row(0)[0], 29);  // 0.114 * 255
    EXPECT_EQ(dst.Row(0)[1], 76);  // 0.299 * 255
}

TEST(IplPutPixel, BottomLeftRowsCountFromTheTop) {
    Buffer map(3, 4, 1, IPL_DEPTH_32F);
    const float value = 7.25f;
    iplPutPixel(map.header, 2, 0, &value);  // top picture row = last buffer row
    EXPECT_EQ(map.F(2, 3), 7.25f);
    iplPutPixel(map.header, 3, 0, &value);  // outside: ignored
    iplPutPixel(map.header, 0, -1, &value);
    EXPECT_EQ(map.F(0, 0), 0.0f);
}

class IplRemapByInterpolation : public ::testing::TestWithParam<int> {};

TEST_P(IplRemapByInterpolation, IdentityMapsCopyTheSource) {
    for (int channels : {1, 3}) {
        Buffer src(23, 17, channels), dst(23, 17, channels);
        FillPattern(src);
        Maps maps(23, 17);
        iplRemap(src.header, maps.x.header, maps.y.header, dst.header, GetParam());
        for (int r = 0; r < 17; ++r)
            ASSERT_EQ(std::memcmp(src.Row(r), dst.Row(r), 23 * channels), 0) << "row " << r;
    }
}

TEST_P(IplRemapByInterpolation, WholePixelShiftsMoveThePicture) {
    Buffer src(9, 7, 3), dst(9, 7, 3);
    FillPattern(src);
    Maps maps(9, 7);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c) {
            maps.x.F(c, r) = static_cast<float>((c + 2) % 9);
            maps.y.F(c, r) = static_cast<float>((r + 1) % 7);
        }
    iplRemap(src.header, maps.x.header, maps.y.header, dst.header, GetParam());
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c)
            ASSERT_EQ(std::memcmp(dst.Row(r) + 3 * c, src.Row((r + 1) % 7) + 3 * ((c + 2) % 9), 3),
                      0);
}

TEST_P(IplRemapByInterpolation, SamplesOutsideLeaveTheDestination) {
    Buffer src(8, 6, 1), dst(8, 6, 1);
    FillPattern(src);
    std::fill(dst.bytes.begin(), dst.bytes.end(), 99);
    Maps maps(8, 6);
    maps.x.F(0, 0) = -3.0f;
    maps.x.F(7, 5) = 8.0f;
    maps.y.F(3, 2) = 100.0f;
    maps.y.F(4, 2) = -0.7f;
    iplRemap(src.header, maps.x.header, maps.y.header, dst.header, GetParam());
    EXPECT_EQ(dst.Row(0)[0], 99);
    EXPECT_EQ(dst.Row(5)[7], 99);
    EXPECT_EQ(dst.Row(2)[3], 99);
    EXPECT_EQ(dst.Row(2)[4], 99);
    EXPECT_EQ(dst.Row(1)[1], src.Row(1)[1]);  // the rest is sampled
    EXPECT_EQ(dst.Row(5)[6], src.Row(5)[6]);
}

INSTANTIATE_TEST_SUITE_P(Interpolations, IplRemapByInterpolation,
                         ::testing::Values(IPL_INTER_NN, IPL_INTER_LINEAR, IPL_INTER_CUBIC));

// OpenCV keeps map coordinates in 16 bits: larger images are left as they are, never a crash.
TEST(IplRemap, ImagesBeyondTheSizeLimitAreLeftAlone) {
    Buffer src(4, 4, 1), dst(1, IPL_REMAP_MAX_SIZE, 1);
    FillPattern(src);
    std::fill(dst.bytes.begin(), dst.bytes.end(), 7);
    Maps maps(1, IPL_REMAP_MAX_SIZE);
    iplRemap(src.header, maps.x.header, maps.y.header, dst.header, IPL_INTER_LINEAR);
    for (uint8_t b : dst.bytes) ASSERT_EQ(b, 7);
}

TEST(IplRemap, LinearHalfwayAveragesNeighbours) {
    Buffer src(2, 1, 1), dst(1, 1, 1);
    src.Row(0)[0] = 10;
    src.Row(0)[1] = 30;
    Maps maps(1, 1);
    maps.x.F(0, 0) = 0.5f;
    iplRemap(src.header, maps.x.header, maps.y.header, dst.header, IPL_INTER_LINEAR);
    EXPECT_EQ(dst.Row(0)[0], 20);
}

TEST(IplRemap, WritesTheDestinationInPlaceAndRefusesAliasing) {
    Buffer src(4, 4, 3), dst(4, 4, 3);
    FillPattern(src);
    Maps maps(4, 4);
    const uint8_t* before = dst.bytes.data();
    iplRemap(src.header, maps.x.header, maps.y.header, dst.header, IPL_INTER_LINEAR);
    EXPECT_EQ(dst.bytes.data(), before);
    EXPECT_EQ(std::memcmp(src.bytes.data(), dst.bytes.data(), dst.bytes.size()), 0);
    std::vector<uint8_t> copy = src.bytes;
    maps.x.F(0, 0) = 1.0f;
    iplRemap(src.header, maps.x.header, maps.y.header, src.header, IPL_INTER_LINEAR);
    EXPECT_EQ(copy, src.bytes);
}

}  // namespace
