// What the slice renderer refuses before it touches anything: records that lie about their
// bitmaps, a target in the memory of the images it reads or writes, grids beyond the picture;
// and the final blend at any blendAlpha.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>

#include "engine/RunChecks.h"
#include "engine/Tesselate.h"
#include "support/FakeHost.h"
#include "support/Pictures.h"
#include "support/RecordLies.h"

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 20;

// A host with a patterned current image and source, and an engine set up for a plain render of
// 3 x 2 tiles that cover the picture.
struct Scene {
    Scene() : host(kWidth, kHeight) {
        CopyPixels(*PatternBitmap(kWidth, kHeight, ie24RGB, 9), Picture());
        CopyPixels(*PatternBitmap(kWidth, kHeight, ie24RGB, 3), Source());
        engine.image = host.Record(hcGetImage);
        engine.source = host.Record(hcGetSource);
        engine.tilesX = 3;
        engine.tilesY = 2;
        engine.tileW = kWidth / 3;
        engine.tileH = kHeight / 2;
        engine.sliceAlpha = 255;
        engine.penSize = 1;
        engine.drawBorder = true;
        engine.blendAlpha = 255;
        target.Allocate(5, 4, ie24RGB);
        target.Fill(clRed);
    }
    void OnProgress(int32_t done, int32_t total) { progress.emplace_back(done, total); }
    TIEBitmap& Picture() { return *host.Bitmap(hcGetImage); }
    TIEBitmap& Source() { return *host.Bitmap(hcGetSource); }
    std::vector<std::vector<uint8_t>> Bytes() {
        return {ImageBytes(&Picture()), ImageBytes(&Source()), ImageBytes(&target)};
    }
    // Refused by `refusal`, with no progress and every byte of every image as it was.
    void ExpectRefused(Refusal refusal, const std::string& name, TIEBitmap* into = nullptr) {
        TIEBitmap& drawn = into != nullptr ? *into : target;
        const auto before = Bytes();
        EXPECT_EQ(SliceRefusal(engine, drawn), refusal) << name;
        EXPECT_FALSE(engine.RenderSlices(drawn)) << name;
        EXPECT_TRUE(progress.empty()) << name;
        EXPECT_TRUE(Bytes() == before) << name;
    }

    FakeHost host;
    std::vector<std::pair<int, int>> progress;
    TTesselate engine{host.Callback(), TProgressEvent::Bind<&Scene::OnProgress>(this)};
    TIEBitmap target;
};

// The records of the current image and the source, in turn lying about their bitmaps: a row
// step 4 bytes too large overflowed the copy into the source, bitmaps resized after their
// records were made were read after they had been freed, 4 channels or a row step below a row
// made the library throw.
TEST(SliceChecks, LyingRecordsAreRefusedByTheirRule) {
    for (int32_t role : {hcGetImage, hcGetSource}) {
        for (const RecordLie& lie : RecordLies(ie24RGB)) {
            Scene scene;
            ForgedRecord forged(*scene.host.Record(role));
            lie.tell(forged);
            (role == hcGetImage ? scene.engine.image : scene.engine.source) = &forged.record;
            scene.ExpectRefused(lie.refusal, std::to_string(role) + ": " + lie.name);
        }
    }
}

// The target is written: rendering into the current image's own alpha channel turned it into
// a colour bitmap.
TEST(SliceChecks, TargetsInTheMemoryOfTheImagesAreRefused) {
    const struct {
        const char* name;
        TIEBitmap* (*target)(Scene&);
    } cases[] = {
        {"the current image", [](Scene& s) { return &s.Picture(); }},
        {"the source", [](Scene& s) { return &s.Source(); }},
        {"the current image's alpha channel", [](Scene& s) { return s.Picture().AlphaChannel(); }},
        {"the source's alpha channel", [](Scene& s) { return s.Source().AlphaChannel(); }},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.ExpectRefused(Refusal::sharedMemory, c.name, c.target(scene));
    }
    Scene scene;
    scene.engine.source = scene.engine.image;
    scene.ExpectRefused(Refusal::sharedMemory, "source record is the current image's");
}

// The window's grids give tiles of at least a pixel, so never more tiles a side than the picture
// has pixels; a grid of more makes work and cuts nothing (16384 x 16384 one-pixel tiles on a
// 1 x 1 picture took seconds). Tiles reaching past the picture are the engine's to draw.
TEST(SliceChecks, GridsOfMoreTilesThanPixelsAreRefused) {
    const struct {
        const char* name;
        int width, height, tilesX, tilesY, tileW, tileH;
        bool accepted;
    } cases[] = {
        {"tiles cover the picture", 30, 20, 3, 2, 10, 10, true},
        {"a strip left at the right and bottom", 31, 21, 3, 2, 10, 10, true},
        {"999 one-pixel tiles", 999, 2, 999, 2, 1, 1, true},
        {"tiles reaching past the picture", 30, 20, 4, 3, 10, 10, true},
        {"a column more than the picture's pixels", 30, 20, 31, 2, 1, 10, false},
        {"a row more than the picture's pixels", 30, 20, 3, 21, 10, 1, false},
        {"16384 x 16384 tiles on one pixel", 1, 1, 16384, 16384, 1, 1, false},
        {"no tile", 30, 20, 0, 2, 10, 10, false},
        {"tiles of no width", 30, 20, 3, 2, 0, 10, false},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.host.SetBitmap(hcGetImage, PatternBitmap(c.width, c.height, ie24RGB, 1));
        scene.host.SetBitmap(hcGetSource, PatternBitmap(c.width, c.height, ie24RGB, 2));
        scene.engine.image = scene.host.Record(hcGetImage);
        scene.engine.source = scene.host.Record(hcGetSource);
        scene.engine.tilesX = c.tilesX;
        scene.engine.tilesY = c.tilesY;
        scene.engine.tileW = c.tileW;
        scene.engine.tileH = c.tileH;
        if (c.accepted) {
            EXPECT_TRUE(scene.engine.RenderSlices(scene.target)) << c.name;
            EXPECT_EQ(scene.progress.size(), static_cast<size_t>(c.tilesX * c.tilesY) + 1)
                << c.name;
        } else {
            scene.ExpectRefused(Refusal::grid, c.name);
        }
    }
}

// A blendAlpha below 0 lays the picture over the tiles at full strength, as 0 does; near the
// 32-bit minimum 255 - blendAlpha used to overflow.
TEST(SliceChecks, BlendAlphaBelowZeroBlendsAsZero) {
    Scene expected;
    expected.engine.blendAlpha = 0;
    ASSERT_TRUE(expected.engine.RenderSlices(expected.target));
    for (int32_t blendAlpha : {-1, INT32_MIN + 1, INT32_MIN}) {
        Scene scene;
        scene.engine.blendAlpha = blendAlpha;
        ASSERT_TRUE(scene.engine.RenderSlices(scene.target)) << blendAlpha;
        EXPECT_TRUE(SamePixels(scene.target, expected.target)) << blendAlpha;
    }
}

// An exception from the progress display in mid-render ends the render with false, lets
// nothing out and resets the display.
TEST(SliceChecks, AnExceptionInMidRenderEndsIt) {
    struct FailingProgress {
        void OnProgress(int32_t done, int32_t total) {
            if (done == 2) throw std::bad_alloc();
            reports.emplace_back(done, total);
        }
        std::vector<std::pair<int32_t, int32_t>> reports;
    } progress;
    Scene scene;
    scene.engine.progressCallback = TProgressEvent::Bind<&FailingProgress::OnProgress>(&progress);
    EXPECT_FALSE(scene.engine.RenderSlices(scene.target));
    const std::vector<std::pair<int32_t, int32_t>> reports = {{1, 6}, {0, 0}};
    EXPECT_EQ(progress.reports, reports);
}

}  // namespace
