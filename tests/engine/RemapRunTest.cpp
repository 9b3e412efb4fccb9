// Whole remap runs through the fake host: host commands, progress, the range test, the blends
// and what each step leaves in the source, the intensity sources and the background tile.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ipl/Ipl.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

constexpr int kWidth = 13;  // odd: rows of both the colour and the gray images are padded
constexpr int kHeight = 7;

// Byte of an 8-bit gray bitmap at column x and buffer row y (0 the bottom row).
uint8_t GrayAt(const TIEBitmap& gray, int x, int y) {
    return gray.ScanLine(gray.Height() - 1 - y)[x];
}

// Forwards to the fake host and keeps copies of the intensity and current image at
// hcBeginChange.
struct SpyHost {
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) {
        if (command == hcBeginChange) {
            intensityAtBegin = Copy(rig->Bitmap(hcGetIntensity));
            imageAtBegin = Copy(rig->Bitmap(hcGetImage));
        }
        return rig->host.Answer(command, arg1, arg2);
    }
    RemapRig* rig;
    std::unique_ptr<TIEBitmap> intensityAtBegin;
    std::unique_ptr<TIEBitmap> imageAtBegin;
};

TEST(RemapRun, BeginsTheChangeOnceTheIntensityIsReadyAndEndsItLast) {
    RemapRig rig(kWidth, kHeight);
    const TIEBitmap& mask = rig.GiveGray(hcGetMask, kWidth, kHeight, 21);
    rig.engine.intensitySource = isMask;
    rig.engine.remapIntensity = true;  // the intensity changes again after the first step
    const auto image = rig.Snapshot(hcGetImage);
    SpyHost spy{&rig, nullptr, nullptr};
    rig.engine.hostCallback = THostCallback::Bind<&SpyHost::Answer>(&spy);

    ASSERT_TRUE(rig.Run());
    EXPECT_EQ(rig.host.Commands(), (std::vector<int32_t>{hcBeginChange, hcEndChange}));
    ASSERT_NE(spy.intensityAtBegin, nullptr);
    EXPECT_TRUE(SamePixels(*spy.intensityAtBegin, mask));
    EXPECT_TRUE(SamePixels(*spy.imageAtBegin, *image));
    EXPECT_FALSE(SamePixels(rig.Bitmap(hcGetImage), *image));
}

TEST(RemapRun, ReportsEveryRowOfEveryStepOnTheCallingThreadThenResets) {
    for (const bool perPixel : {false, true}) {
        for (const int repeat : {1, 3}) {
            RemapRig rig(kWidth, kHeight);
            rig.UseDisplacement(false, perPixel);
            rig.engine.repeat = repeat;
            ASSERT_TRUE(rig.Run());
            const int total = kHeight * repeat;
            ASSERT_EQ(rig.progress.size(), static_cast<size_t>(total + 1));
            for (int i = 0; i < total; ++i) {
                EXPECT_EQ(rig.progress[i], std::make_pair(i + 1, total));
            }
            EXPECT_EQ(rig.progress.back(), std::make_pair(0, 0));
            for (const std::thread::id id : rig.progressThreads) {
                EXPECT_EQ(id, std::this_thread::get_id());
            }
            EXPECT_EQ(rig.host.Commands(), (std::vector<int32_t>{hcBeginChange, hcEndChange}));
            EXPECT_EQ(rig.engine.xMap, nullptr);
            EXPECT_EQ(rig.engine.yMap, nullptr);
        }
    }
}

struct RangeCase {
    const char* name;
    uint8_t rangeMin, rangeMax;
    bool outside;
};

TEST(RemapRun, RangeTestDecidesWhichPixelsAreDisplaced) {
    // Every third pixel of the mask has intensity 128.
    const auto mask = PatternBitmap(kWidth, kHeight, ie8g, 31);
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            if ((x + row) % 3 == 0) mask->ScanLine(row)[x] = 128;
            if ((x + row) % 3 != 0 && mask->ScanLine(row)[x] == 128) mask->ScanLine(row)[x] = 127;
        }
    }
    const RangeCase cases[] = {
        {"full range, outside", 0, 255, true},
        {"128 inside", 128, 128, false},
        {"128 outside", 128, 128, true},
    };
    for (const bool perPixel : {false, true}) {
        for (const RangeCase& c : cases) {
            const std::string name = std::string(c.name) + (perPixel ? ", per pixel" : "");
            const auto setUp = [&](RemapRig& rig) {
                rig.host.SetBitmap(hcGetMask, Copy(*mask));
                rig.engine.intensitySource = isMask;
                rig.UseDisplacement(false, perPixel);
            };
            RemapRig all(kWidth, kHeight);  // no range test: every pixel displaced
            setUp(all);
            ASSERT_TRUE(all.Run());
            RemapRig rig(kWidth, kHeight);
            setUp(rig);
            rig.engine.rangeMin = c.rangeMin;
            rig.engine.rangeMax = c.rangeMax;
            rig.engine.rangeOutside = c.outside;
            const auto source = rig.Snapshot(hcGetSource);
            ASSERT_TRUE(rig.Run());
            ASSERT_EQ(rig.stepMaps.size(), 1u);
            const MapPair& maps = rig.stepMaps[0];
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const bool is128 = GrayAt(*mask, x, y) == 128;
                    const bool displaced = c.rangeMin == 0 || is128 != c.outside;
                    const size_t i = static_cast<size_t>(y) * kWidth + x;
                    const std::string at =
                        name + " at " + std::to_string(x) + "," + std::to_string(y);
                    EXPECT_EQ(maps.x[i], displaced ? all.stepMaps[0].x[i] : x) << at;
                    EXPECT_EQ(maps.y[i], displaced ? all.stepMaps[0].y[i] : y) << at;
                    if (!displaced) {
                        const int row = kHeight - 1 - y;
                        EXPECT_EQ(rig.Bitmap(hcGetImage).PixelColor(x, row),
                                  source->PixelColor(x, row))
                            << at;
                    }
                }
            }
        }
    }
}

TEST(RemapRun, SamplesFarOutsideThePictureLeaveThePixelAsItWas) {
    for (const int interpolation : {0, 1, 2}) {
        RemapRig rig(kWidth, kHeight);
        rig.engine.boostX = rig.engine.boostY = 3e38f;  // every shift lands outside, or is inf
        rig.engine.interpolation = interpolation;
        const auto image = rig.Snapshot(hcGetImage);
        const auto source = rig.Snapshot(hcGetSource);
        ASSERT_TRUE(rig.Run());
        const MapPair& maps = rig.stepMaps.at(0);
        int shifted = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(y) * kWidth + x;
                const bool identity = maps.x[i] == x && maps.y[i] == y;
                shifted += identity ? 0 : 1;
                const int row = kHeight - 1 - y;
                EXPECT_EQ(rig.Bitmap(hcGetImage).PixelColor(x, row),
                          (identity ? *source : *image).PixelColor(x, row))
                    << interpolation << " at " << x << "," << y;
            }
        }
        EXPECT_GT(shifted, kWidth * kHeight / 2);
    }
}

TEST(RemapRun, BlendAlpha255LeavesTheLastRemapAndTheSource) {
    RemapRig rig(kWidth, kHeight);
    rig.engine.blendEachStep = true;
    const auto image = rig.Snapshot(hcGetImage);
    const auto source = rig.Snapshot(hcGetSource);
    ASSERT_TRUE(rig.Run());
    RemapReference(*source, rig.stepMaps.at(0), *image, IPL_INTER_LINEAR);
    EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetImage), *image));
    EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetSource), *source));
}

TEST(RemapRun, FinalBlendDrawsTheSourceAsItWasBeforeTheRun) {
    for (const bool refresh : {false, true}) {
        RemapRig rig(kWidth, kHeight);
        rig.engine.remapIntensity = refresh;
        rig.engine.blendAlpha = 128;
        const auto remapped = rig.Snapshot(hcGetImage);
        const auto source = rig.Snapshot(hcGetSource);
        ASSERT_TRUE(rig.Run());
        RemapReference(*source, rig.stepMaps.at(0), *remapped, IPL_INTER_LINEAR);
        auto blended = Copy(*remapped);
        BlendReference(*source, *blended, 128);
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetImage), *blended)) << refresh;
        // Without a refresh the source is untouched; with one it holds the unblended result,
        // and the intensity is its gray.
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetSource), refresh ? *remapped : *source)) << refresh;
        if (refresh) {
            EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetIntensity), *GrayReference(*remapped)));
        }
    }
}

TEST(RemapRun, BlendingEachStepFeedsTheBlendIntoTheNextStep) {
    RemapRig rig(kWidth, kHeight);
    rig.engine.repeat = 3;
    rig.engine.blendEachStep = true;
    rig.engine.blendAlpha = 100;
    rig.engine.remapIntensity = true;  // refresh after a blend copies nothing more
    auto expected = rig.Snapshot(hcGetImage);
    auto source = rig.Snapshot(hcGetSource);
    ASSERT_TRUE(rig.Run());
    ASSERT_EQ(rig.stepMaps.size(), 3u);
    EXPECT_NE(rig.stepMaps[0], rig.stepMaps[1]);  // each step reads the refreshed intensity
    for (const MapPair& maps : rig.stepMaps) {
        RemapReference(*source, maps, *expected, IPL_INTER_LINEAR);
        BlendReference(*source, *expected, 100);
        source = Copy(*expected);
    }
    EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetImage), *expected));
    EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetSource), *expected));
    EXPECT_EQ(rig.progress.at(rig.progress.size() - 2), std::make_pair(3 * kHeight, 3 * kHeight));
}

TEST(RemapRun, RepeatsWithoutBlendOrRefreshGiveOneStepsResult) {
    for (const int blendAlpha : {255, 128}) {
        RemapRig once(kWidth, kHeight);
        RemapRig thrice(kWidth, kHeight);
        once.engine.blendAlpha = thrice.engine.blendAlpha = blendAlpha;
        thrice.engine.repeat = 3;
        const auto source = thrice.Snapshot(hcGetSource);
        ASSERT_TRUE(once.Run());
        ASSERT_TRUE(thrice.Run());
        ASSERT_EQ(thrice.stepMaps.size(), 3u);
        EXPECT_EQ(thrice.stepMaps[0], thrice.stepMaps[2]);
        EXPECT_TRUE(SamePixels(thrice.Bitmap(hcGetImage), once.Bitmap(hcGetImage))) << blendAlpha;
        EXPECT_TRUE(SamePixels(thrice.Bitmap(hcGetSource), *source)) << blendAlpha;
    }
}

TEST(RemapRun, RefreshOfATileMaskOrContourRemapsTheIntensityThroughTheScratchImage) {
    // Huge boosts send samples outside the picture: those pixels keep their own intensity,
    // never the scratch image's old content.
    for (const float boost : {2.0f, 3e38f}) {
        RemapRig rig(kWidth, kHeight);
        const auto contour = Copy(rig.GiveGray(hcGetContour, kWidth, kHeight, 41));
        rig.engine.intensitySource = isContour;
        rig.engine.remapIntensity = true;
        rig.engine.repeat = 2;
        rig.engine.boostX = rig.engine.boostY = boost;
        auto expected = Copy(*contour);
        ASSERT_TRUE(rig.Run());
        ASSERT_EQ(rig.stepMaps.size(), 2u);
        RemapReference(*contour, rig.stepMaps[0], *expected, IPL_INTER_LINEAR);
        const auto afterFirst = Copy(*expected);
        RemapReference(*afterFirst, rig.stepMaps[1], *expected, IPL_INTER_LINEAR);
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetIntensity), *expected));
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetScratch), *expected));
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetContour), *contour));  // read only
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetSource), rig.Bitmap(hcGetImage)));
        EXPECT_EQ(rig.engine.intensitySource, 3);
    }
}

// The final blend weights the source by its alpha channel whether or not the run had to keep a
// copy of it (a copy is kept for repeats and refreshes).
TEST(RemapRun, FinalBlendWeightsTheSourceByItsAlphaWithOrWithoutACopy) {
    std::unique_ptr<TIEBitmap> results[2];
    for (const int repeat : {1, 2}) {
        RemapRig rig(kWidth, kHeight);
        TIEBitmap* alpha = rig.Bitmap(hcGetSource).AlphaChannel();
        for (int row = 0; row < kHeight; ++row)
            for (int x = 0; x < kWidth; ++x) alpha->ScanLine(row)[x] = static_cast<uint8_t>(20 * x);
        rig.engine.repeat = repeat;
        rig.engine.blendAlpha = 60;
        ASSERT_TRUE(rig.Run());
        results[repeat - 1] = Copy(rig.Bitmap(hcGetImage));
    }
    EXPECT_TRUE(SamePixels(*results[0], *results[1]));
}

struct SourceCase {
    TIntensitySource chosen;
    int32_t command;  // the host image it needs, 0 for the gray of the source
    bool given;
};

TEST(RemapRun, IntensityFromEachSourceFallsBackToTheGrayOfTheSource) {
    const SourceCase cases[] = {
        {isInputImage, 0, true},
        {isBackgroundTile, hcGetTile, true},
        {isBackgroundTile, hcGetTile, false},
        {isMask, hcGetMask, true},
        {isMask, hcGetMask, false},
        {isContour, hcGetContour, true},
        {isContour, hcGetContour, false},
    };
    for (const SourceCase& c : cases) {
        RemapRig rig(kWidth, kHeight);
        // A tile of the image's size covers it with one copy, so every source is a plain copy.
        if (c.command != 0 && c.given) rig.GiveGray(c.command, kWidth, kHeight, 50 + c.chosen);
        rig.engine.intensitySource = c.chosen;
        const auto gray = GrayReference(rig.Bitmap(hcGetSource));
        ASSERT_TRUE(rig.Run());
        const bool fallback = c.command != 0 && !c.given;
        EXPECT_EQ(rig.engine.intensitySource, fallback ? 0 : c.chosen) << c.chosen;
        const TIEBitmap& expected = c.command != 0 && c.given ? rig.Bitmap(c.command) : *gray;
        EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetIntensity), expected)) << c.chosen << c.given;
    }
}

TEST(RemapRun, BackgroundTileCoversTheIntensityFromBufferRowZero) {
    const std::pair<int, int> tiles[] = {{20, 10}, {1, 1}, {4, 3}, {kWidth, 1}, {1, kHeight}};
    for (const auto& [tw, th] : tiles) {
        RemapRig rig(kWidth, kHeight);
        const TIEBitmap& tile = rig.GiveGray(hcGetTile, tw, th, 61);
        rig.engine.intensitySource = isBackgroundTile;
        ASSERT_TRUE(rig.Run());
        const TIEBitmap& intensity = rig.Bitmap(hcGetIntensity);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(GrayAt(intensity, x, y), GrayAt(tile, x % tw, y % th))
                    << tw << "x" << th << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(rig.engine.intensitySource, 1);
        EXPECT_EQ(rig.engine.intensity->header->roi, nullptr);
    }
}

}  // namespace
