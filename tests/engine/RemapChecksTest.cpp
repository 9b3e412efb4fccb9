// Host images or parameters that cannot make a run: the run refuses before it touches
// anything, with no host command, no progress and every image as it was.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/Iplimageunit.h"
#include "ipl/Ipl.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 5;

struct BadCase {
    const char* name;
    std::function<void(RemapRig&)> spoil;  // applied after the images are fetched
};

// Replaces an image of the host, then fetches again.
void Give(RemapRig& rig, int32_t command, int width, int height, TIEPixelFormat format) {
    rig.host.SetBitmap(command, PatternBitmap(width, height, format, 77));
    rig.Fetch();
}

// A record that lies about its bitmap; static so it outlives the case that points at it.
TIplBitmap forged{};

TEST(RemapChecks, RefusesWhatCannotMakeARunAndTouchesNothing) {
    const BadCase cases[] = {
        {"no image", [](RemapRig& r) { r.engine.image = nullptr; }},
        {"no source", [](RemapRig& r) { r.engine.source = nullptr; }},
        {"no intensity", [](RemapRig& r) { r.engine.intensity = nullptr; }},
        {"no scratch", [](RemapRig& r) { r.engine.scratchGray = nullptr; }},
        {"source narrower",
         [](RemapRig& r) { Give(r, hcGetSource, kWidth - 1, kHeight, ie24RGB); }},
        {"source lower", [](RemapRig& r) { Give(r, hcGetSource, kWidth, kHeight - 1, ie24RGB); }},
        {"source of another format",
         [](RemapRig& r) { Give(r, hcGetSource, kWidth, kHeight, ie32RGB); }},
        {"intensity in colour",
         [](RemapRig& r) { Give(r, hcGetIntensity, kWidth, kHeight, ie24RGB); }},
        {"intensity of another size",
         [](RemapRig& r) { Give(r, hcGetIntensity, kWidth + 1, kHeight, ie8g); }},
        {"scratch of another size",
         [](RemapRig& r) { Give(r, hcGetScratch, kWidth, kHeight + 1, ie8g); }},
        {"mask of another size",
         [](RemapRig& r) {
             r.engine.intensitySource = isMask;
             Give(r, hcGetMask, kWidth, 1, ie8g);
         }},
        {"contour in colour",
         [](RemapRig& r) {
             r.engine.intensitySource = isContour;
             Give(r, hcGetContour, kWidth, kHeight, ie24RGB);
         }},
        {"tile in colour",
         [](RemapRig& r) {
             r.engine.intensitySource = isBackgroundTile;
             Give(r, hcGetTile, 4, 4, ie24RGB);
         }},
        {"empty tile",
         [](RemapRig& r) {
             r.engine.intensitySource = isBackgroundTile;
             Give(r, hcGetTile, 0, 0, ie8g);
         }},
        {"gray picture, gray of the source needed",
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
         }},
        {"gray picture, missing mask falls back to the gray of the source",
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
             r.engine.intensitySource = isMask;
         }},
        {"gray picture with a mask for the intensity",
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
             r.engine.intensitySource = isMask;
             r.GiveGray(hcGetMask, kWidth, kHeight, 3);
             r.Fetch();
         }},
        {"float picture with a contour for the intensity",
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie32f);
             Give(r, hcGetSource, kWidth, kHeight, ie32f);
             r.engine.intensitySource = isContour;
         }},
        {"source is the image", [](RemapRig& r) { r.engine.source = r.engine.image; }},
        {"scratch is the intensity",
         [](RemapRig& r) { r.engine.scratchGray = r.engine.intensity; }},
        {"record without a header",
         [](RemapRig& r) {
             forged = *r.engine.scratchGray;
             forged.header = nullptr;
             r.engine.scratchGray = &forged;
         }},
        {"record whose header is another image's",
         [](RemapRig& r) {
             forged = *r.engine.source;
             forged.header = r.engine.image->header;
             r.engine.source = &forged;
         }},
        {"intensity record with a wrong row stride",
         [](RemapRig& r) {
             forged = *r.engine.intensity;
             forged.rowStride = kWidth;
             r.engine.intensity = &forged;
         }},
        {"repeat 0", [](RemapRig& r) { r.engine.repeat = 0; }},
        {"negative repeat", [](RemapRig& r) { r.engine.repeat = -2; }},
        {"rows times steps beyond 32 bits", [](RemapRig& r) { r.engine.repeat = INT32_MAX / 2; }},
        {"no displacement function", [](RemapRig& r) { r.engine.displaceCallback = {}; }},
        {"blend mode beyond the table",
         [](RemapRig& r) {
             r.engine.blendAlpha = 128;
             r.engine.blendMode = static_cast<TIERenderOperation>(44);
         }},
    };
    const int32_t images[] = {hcGetImage, hcGetSource,  hcGetIntensity, hcGetScratch,
                              hcGetMask,  hcGetContour, hcGetTile};
    for (const BadCase& c : cases) {
        RemapRig rig(kWidth, kHeight);
        rig.GiveGray(hcGetContour, kWidth, kHeight, 5);
        rig.Fetch();
        c.spoil(rig);
        std::vector<std::unique_ptr<TIEBitmap>> before;
        for (int32_t command : images) {
            before.push_back(rig.host.Bitmap(command) ? rig.Snapshot(command) : nullptr);
        }
        const int32_t chosenSource = rig.engine.intensitySource;

        EXPECT_FALSE(rig.engine.RunRemap()) << c.name;
        EXPECT_TRUE(rig.host.Calls().empty()) << c.name;
        EXPECT_TRUE(rig.progress.empty()) << c.name;
        EXPECT_EQ(rig.engine.intensitySource, chosenSource) << c.name;
        EXPECT_EQ(rig.engine.xMap, nullptr) << c.name;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == nullptr) continue;
            EXPECT_TRUE(SamePixels(*before[i], rig.Bitmap(images[i])))
                << c.name << ": image " << images[i];
        }
    }
}

// The library remaps pictures below 32767 pixels a side: a wider one is refused rather than
// reported done with nothing remapped.
TEST(RemapChecks, PicturesTheLibraryCannotRemapAreRefused) {
    RemapRig widest(IPL_REMAP_MAX_SIZE - 1, 1);
    EXPECT_TRUE(widest.Run());
    RemapRig tooWide(IPL_REMAP_MAX_SIZE, 1);
    EXPECT_FALSE(tooWide.Run());
    EXPECT_TRUE(tooWide.host.Calls().empty());
    RemapRig tooHigh(1, IPL_REMAP_MAX_SIZE);
    EXPECT_FALSE(tooHigh.Run());
}

}  // namespace
