// The whole-row map pass of the engine's own displacement functions against the per-pixel
// path (the same functions called through another method pointer) on a photograph: the maps
// of every step and every image the run writes agree bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "parallel/ParallelBands.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

struct ModeCase {
    const char* name;
    bool gradient;
    bool useNGV, oneMinusNGV;
};

// Kernel weights of both signs and fractional boosts, so entries carry rounding.
void Configure(RemapRig& rig, const TIEBitmap& photo, const ModeCase& mode, int interpolation,
               bool perPixel) {
    CopyPixels(photo, rig.Bitmap(hcGetImage));
    CopyPixels(photo, rig.Bitmap(hcGetSource));
    const float kernel[9] = {1.0f, -2.0f, 0.5f, 3.0f, 1.7f, -1.0f, 0.25f, 2.0f, -0.75f};
    std::copy(kernel, kernel + 9, rig.engine.kernel);
    rig.engine.boostX = 3.3f;
    rig.engine.boostY = 2.1f;
    rig.engine.useNGV = mode.useNGV;
    rig.engine.oneMinusNGV = mode.oneMinusNGV;
    rig.engine.displacement = 0.4f;
    rig.UseDisplacement(mode.gradient, perPixel);
    if (mode.gradient) {
        rig.engine.boostX = 20.0f;
        rig.engine.boostY = 7.5f;
    }
    rig.engine.interpolation = interpolation;
    rig.engine.rangeMin = 30;
    rig.engine.rangeMax = 220;
    rig.engine.repeat = 2;
    rig.engine.remapIntensity = true;  // the second step reads a changed intensity
    rig.engine.blendEachStep = true;
    rig.engine.blendAlpha = 200;
}

TEST(FastPath, MatchesThePerPixelPathBitForBitOnAPhotograph) {
    const auto photo = LoadSample("coffee.png");
    ASSERT_NE(photo, nullptr);
    const ModeCase modes[] = {
        {"kernel", false, false, false},
        {"gradient", true, false, false},
        {"gradient, NGV", true, true, false},
        {"gradient, 1 - NGV", true, true, true},
    };
    for (const ModeCase& mode : modes) {
        for (const int interpolation : {0, 1, 2}) {
            const std::string name =
                std::string(mode.name) + ", interpolation " + std::to_string(interpolation);
            RemapRig fast(photo->Width(), photo->Height());
            RemapRig perPixel(photo->Width(), photo->Height());
            Configure(fast, *photo, mode, interpolation, false);
            Configure(perPixel, *photo, mode, interpolation, true);
            ASSERT_TRUE(fast.Run());
            ASSERT_TRUE(perPixel.Run());

            ASSERT_EQ(fast.stepMaps.size(), 2u) << name;
            ASSERT_EQ(perPixel.stepMaps.size(), 2u) << name;
            for (size_t step = 0; step < 2; ++step) {
                EXPECT_TRUE(SameBits(fast.stepMaps[step].x, perPixel.stepMaps[step].x)) << name;
                EXPECT_TRUE(SameBits(fast.stepMaps[step].y, perPixel.stepMaps[step].y)) << name;
            }
            EXPECT_FALSE(SameBits(fast.stepMaps[0].x, fast.stepMaps[1].x)) << name;
            for (const int32_t command : {hcGetImage, hcGetSource, hcGetIntensity}) {
                EXPECT_TRUE(SamePixels(fast.Bitmap(command), perPixel.Bitmap(command)))
                    << name << ": image " << command;
            }
            EXPECT_FALSE(SamePixels(fast.Bitmap(hcGetImage), *photo)) << name;
            EXPECT_EQ(fast.progress, perPixel.progress) << name;
        }
    }
}

TEST(FastPath, MatchesThePerPixelPathOnPicturesOfOneOrTwoRowsOrColumns) {
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 2}, {2, 3}};
    for (const auto& [width, height] : sizes) {
        const auto photo = PatternBitmap(width, height, ie24RGB, 3);
        for (const ModeCase& mode : {ModeCase{"kernel", false, false, false},
                                     ModeCase{"gradient, NGV", true, true, false}}) {
            const std::string name = std::string(mode.name) + ", " + std::to_string(width) + "x" +
                                     std::to_string(height);
            RemapRig fast(width, height);
            RemapRig perPixel(width, height);
            Configure(fast, *photo, mode, 1, false);
            Configure(perPixel, *photo, mode, 1, true);
            ASSERT_TRUE(fast.Run());
            ASSERT_TRUE(perPixel.Run());
            ASSERT_EQ(fast.stepMaps.size(), perPixel.stepMaps.size()) << name;
            for (size_t step = 0; step < fast.stepMaps.size(); ++step) {
                EXPECT_TRUE(SameBits(fast.stepMaps[step].x, perPixel.stepMaps[step].x)) << name;
                EXPECT_TRUE(SameBits(fast.stepMaps[step].y, perPixel.stepMaps[step].y)) << name;
            }
            EXPECT_TRUE(SamePixels(fast.Bitmap(hcGetImage), perPixel.Bitmap(hcGetImage))) << name;
        }
    }
}

// Stripes split the rows by thread count; a run capped to one thread gives the same bits.
TEST(FastPath, SameBitsWithOneThreadAsWithEveryCore) {
    const auto photo = LoadSample("coffee.png");
    ASSERT_NE(photo, nullptr);
    const ModeCase mode{"gradient, NGV", true, true, false};
    RemapRig everyCore(photo->Width(), photo->Height());
    RemapRig oneThread(photo->Width(), photo->Height());
    Configure(everyCore, *photo, mode, 1, false);
    Configure(oneThread, *photo, mode, 1, false);
    ASSERT_TRUE(everyCore.Run());
    parallel::SetThreads(1);
    const bool ran = oneThread.Run();
    parallel::SetThreads(0);
    ASSERT_TRUE(ran);
    ASSERT_EQ(everyCore.stepMaps.size(), oneThread.stepMaps.size());
    for (size_t step = 0; step < everyCore.stepMaps.size(); ++step) {
        EXPECT_TRUE(SameBits(everyCore.stepMaps[step].x, oneThread.stepMaps[step].x));
        EXPECT_TRUE(SameBits(everyCore.stepMaps[step].y, oneThread.stepMaps[step].y));
    }
    EXPECT_TRUE(SamePixels(everyCore.Bitmap(hcGetImage), oneThread.Bitmap(hcGetImage)));
}

}  // namespace
