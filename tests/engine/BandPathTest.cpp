// The band path (maps computed and remapped a band of rows at a time, for the engine's own
// displacement functions) against the per-pixel path (the same functions through another
// method pointer, whole-picture maps): every step's maps, every image the run writes and the
// progress reports agree bit for bit, for every interpolation, with both kinds of intensity
// refresh and with repeats.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

struct RunCase {
    const char* name;
    bool gradient;
    TIntensitySource intensitySource;
    bool remapIntensity;
    int32_t repeat;
    bool blendEachStep;
    int32_t blendAlpha;
    uint8_t rangeMin, rangeMax;
    bool rangeOutside;
};

const RunCase kRuns[] = {
    {"kernel, gray refresh, repeat 3", false, isInputImage, true, 3, false, 170, 0, 255, false},
    {"kernel, mask refresh, repeat 3, each step blended", false, isMask, true, 3, true, 90, 0, 255,
     false},
    {"kernel, range outside, repeat 3, no refresh", false, isInputImage, false, 3, false, 255, 60,
     200, true},
    {"gradient, mask refresh, range inside, repeat 3", true, isMask, true, 3, false, 255, 40, 230,
     false},
};

// Kernel weights of both signs and fractional boosts, so entries carry rounding and some
// samples fall outside the picture.
void Configure(RemapRig& rig, const TIEBitmap& picture, const RunCase& run, int interpolation,
               bool perPixel) {
    CopyPixels(picture, rig.Bitmap(hcGetImage));
    CopyPixels(picture, rig.Bitmap(hcGetSource));
    rig.GiveGray(hcGetMask, rig.width, rig.height, 5);
    const float kernel[9] = {1.5f, -2.0f, 0.5f, 3.0f, 1.3f, -1.0f, 0.25f, 2.0f, -0.75f};
    std::copy(kernel, kernel + 9, rig.engine.kernel);
    rig.engine.boostX = run.gradient ? 9.5f : 4.3f;
    rig.engine.boostY = run.gradient ? 6.0f : 3.1f;
    rig.engine.displacement = 0.7f;
    rig.engine.useNGV = true;
    rig.UseDisplacement(run.gradient, perPixel);
    rig.engine.interpolation = interpolation;
    rig.engine.intensitySource = run.intensitySource;
    rig.engine.remapIntensity = run.remapIntensity;
    rig.engine.repeat = run.repeat;
    rig.engine.blendEachStep = run.blendEachStep;
    rig.engine.blendAlpha = run.blendAlpha;
    rig.engine.rangeMin = run.rangeMin;
    rig.engine.rangeMax = run.rangeMax;
    rig.engine.rangeOutside = run.rangeOutside;
}

void ExpectSameRuns(const TIEBitmap& picture, const std::string& what) {
    const int width = picture.Width();
    const int height = picture.Height();
    for (const RunCase& run : kRuns) {
        for (const int interpolation : {0, 1, 2}) {
            const std::string name =
                what + ", " + run.name + ", interpolation " + std::to_string(interpolation);
            RemapRig bands(width, height);
            RemapRig perPixel(width, height);
            Configure(bands, picture, run, interpolation, false);
            Configure(perPixel, picture, run, interpolation, true);
            ASSERT_TRUE(bands.Run()) << name;
            ASSERT_TRUE(perPixel.Run()) << name;

            ASSERT_EQ(bands.stepMaps.size(), static_cast<size_t>(run.repeat)) << name;
            ASSERT_EQ(perPixel.stepMaps.size(), static_cast<size_t>(run.repeat)) << name;
            for (int step = 0; step < run.repeat; ++step) {
                EXPECT_TRUE(SameBits(bands.stepMaps[step].x, perPixel.stepMaps[step].x))
                    << name << ", step " << step;
                EXPECT_TRUE(SameBits(bands.stepMaps[step].y, perPixel.stepMaps[step].y))
                    << name << ", step " << step;
            }
            for (const int32_t command : {hcGetImage, hcGetSource, hcGetIntensity, hcGetScratch}) {
                EXPECT_TRUE(SamePixels(bands.Bitmap(command), perPixel.Bitmap(command)))
                    << name << ": image " << command;
            }
            EXPECT_EQ(bands.progress, perPixel.progress) << name;
            EXPECT_EQ(bands.host.Commands(), perPixel.host.Commands()) << name;
        }
    }
}

TEST(BandPath, MatchesThePerPixelPathOnThePhotograph) {
    const auto photo = LoadSample("coffee.png");
    ASSERT_NE(photo, nullptr);
    ExpectSameRuns(*photo, "photograph");
}

// One row: the rows above and below a pixel are its own; two rows: both are the other one;
// three: every row is the neighbour of both others.
TEST(BandPath, MatchesThePerPixelPathOnPicturesOfOneTwoAndThreeRows) {
    for (const int height : {1, 2, 3}) {
        const auto picture = PatternBitmap(11, height, ie24RGB, 8);
        ExpectSameRuns(*picture, std::to_string(height) + " rows");
    }
}

// Pictures wider than a band's worth of pixels have bands of one row, and taller ones more
// than one block of bands between progress reports; cubic samples reach into the rows of the
// neighbouring bands.
TEST(BandPath, MatchesThePerPixelPathAcrossBandsOfOneRowAndSeveralBlocks) {
    const auto picture = PatternBitmap(20000, 215, ie24RGB, 9);
    // The mask refresh remaps the intensity band by band too.
    const RunCase run = {"mask refresh", false, isMask, true, 1, false, 255, 0, 255, false};
    RemapRig bands(picture->Width(), picture->Height());
    RemapRig perPixel(picture->Width(), picture->Height());
    Configure(bands, *picture, run, 2, false);
    Configure(perPixel, *picture, run, 2, true);
    ASSERT_TRUE(bands.Run());
    ASSERT_TRUE(perPixel.Run());
    for (const int32_t command : {hcGetImage, hcGetSource, hcGetIntensity, hcGetScratch}) {
        EXPECT_TRUE(SamePixels(bands.Bitmap(command), perPixel.Bitmap(command)))
            << "image " << command;
    }
    EXPECT_EQ(bands.progress, perPixel.progress);
}

}  // namespace
