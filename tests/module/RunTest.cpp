// Runs pressed through the module's window against the engine alone on the same pictures: the
// host commands of each action and the bytes it leaves in the host's images.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "support/Pictures.h"
#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr unsigned kSeed = 5;

using Commands = std::vector<int32_t>;
const Commands kFetch{1, 2, 3, 4, 5, 6, 7};
const Commands kFetchAndChange{1, 2, 3, 4, 5, 6, 7, hcBeginChange, hcEndChange};

// The module on a host, and the host's twin on the same pictures for the engine alone. The
// module goes first, before the images its window shows.
struct Session {
    explicit Session(int width = kWidth, int height = kHeight)
        : host(width, height), expected(width, height) {
        GivePictures(host.images, width, height, kSeed);
        GivePictures(expected, width, height, kSeed);
        EXPECT_EQ(module.Execute(host, 1), 1);
        EXPECT_NE(ToolWindow(), nullptr);
        host.images.ClearCalls();
    }
    ModuleHost host;
    FakeHost expected;
    LoadedModule module;
};

struct ModuleRun : ::testing::Test, Session {};

struct RemapRow {
    const char* name;
    std::function<void()> setControls;
    RemapSettings settings;
};

RemapSettings With(std::function<void(RemapSettings&)> change) {
    RemapSettings settings;
    change(settings);
    return settings;
}

TEST(ModuleRemap, KernelRunChangesTheImageAsTheEngineAlone) {
    const RemapRow rows[] = {
        {"the window's defaults", [] {}, {}},
        {"dark cells, cubic, three steps, blended 70 % multiply",
         [] {
             SetControl("comboKernels", 2);
             SetControl("comboC1Interpolation", 2);
             SetControl("trackC1Repeater", 3);
             SetControl("trackBlend", 70);
             SetControl("comboBlend", 4);
         },
         With([](RemapSettings& s) {
             s.kernel = {10, 10, 10, 10, 1, 10, 10, 10, 10};
             s.interpolation = 2;
             s.repeat = 3;
             s.blendAlpha = 178;
             s.blendMode = 4;
         })},
        {"soft smudge boosted, intensity remapped, each step blended 30 %",
         [] {
             SetControl("comboKernels", 4);
             SetControl("trackC1BoostX", 5);
             SetControl("trackC1BoostY", 3);
             SetControl("trackC1Repeater", 2);
             SetControl("chkC1RemapIntensity", 1);
             SetControl("chkC1BlendRepeat", 1);
             SetControl("trackBlend", 30);
         },
         With([](RemapSettings& s) {
             s.kernel = {0, -1, 2, -1, 4, -1, 2, -1, 0};
             s.boostX = 5;
             s.boostY = 3;
             s.repeat = 2;
             s.remapIntensity = true;
             s.blendEachStep = true;
             s.blendAlpha = 76;
         })},
    };
    for (const RemapRow& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        row.setControls();
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kFetchAndChange);
        ASSERT_TRUE(RunRemapAlone(session.expected, row.settings));
        EXPECT_TRUE(SameImages(session.host.images, session.expected));
    }
}

TEST(ModuleRemap, GradientRunChangesTheImageAsTheEngineAlone) {
    const RemapRow rows[] = {
        {"sharpen image", [] {}, With([](RemapSettings& s) {
             s.gradient = true;
             s.displacement = static_cast<float>(0.4);
             s.repeat = 4;
             s.interpolation = 2;
             s.remapIntensity = true;
         })},
        {"pastel haze with heavy myopia, blended 50 % screen",
         [] {
             SetControl("comboLGradientType", 3);
             SetControl("trackBlend", 50);
             SetControl("comboBlend", 11);
         },
         With([](RemapSettings& s) {
             s.gradient = true;
             s.displacement = static_cast<float>(-0.1);
             s.useNGV = true;
             s.oneMinusNGV = true;
             s.boostX = 25;
             s.boostY = 25;
             s.repeat = 8;
             s.remapIntensity = true;
             s.blendAlpha = 128;
             s.blendMode = 11;
         })},
    };
    for (const RemapRow& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        SelectMode(1);
        row.setControls();
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kFetchAndChange);
        ASSERT_TRUE(RunRemapAlone(session.expected, row.settings));
        EXPECT_TRUE(SameImages(session.host.images, session.expected));
    }
}

TEST_F(ModuleRun, MaskWithoutAMaskRunsOnTheInputImageAndSaysSo) {
    SetControl("comboC1InputImage", 2);
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    EXPECT_EQ(Control<QComboBox>("comboC1InputImage")->currentIndex(), 0);
    ASSERT_TRUE(RunRemapAlone(expected, With([](RemapSettings& s) { s.intensitySource = 2; })));
    EXPECT_TRUE(SameImages(host.images, expected));
}

TEST_F(ModuleRun, UndoAsksTheHostAndChangesNothingElse) {
    const auto before = Snapshot(host.images);
    Press("btnUndo");
    EXPECT_EQ(host.images.Calls(), (std::vector<FakeHost::Call>{{hcUndo, 0, 0}}));
    EXPECT_TRUE(Unchanged(host.images, before));
}

// Run acts only on a window that holds a current image, and only while the host answers one.
TEST(ModuleRunWithoutImage, SendsNothingUntilTheHostReportsAnImage) {
    LoadedModule module;
    ModuleHost host(kWidth, kHeight);
    GivePictures(host.images, kWidth, kHeight, kSeed);
    const auto before = Snapshot(host.images);
    host.images.AnswerNull(hcGetImage);
    module.Execute(host, 1);
    host.images.AnswerNull(hcGetImage, false);
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_TRUE(host.images.Calls().empty());

    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    host.images.AnswerNull(hcGetImage);
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), Commands{hcGetImage});  // the host has none any more
    host.images.AnswerNull(hcGetImage, false);
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_TRUE(host.images.Calls().empty());
    EXPECT_TRUE(Unchanged(host.images, before));

    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    EXPECT_FALSE(Unchanged(host.images, before));
}

// The slice mode without jitter, so that the engine alone gives the same tiles.
struct ModuleSlices : ModuleRun {
    void SetUp() override {
        ModuleRun::SetUp();
        SelectMode(2);
        SetControl("trackSliceRandomXY", 0);
        host.images.ClearCalls();
    }
    // The host's image after the commit equals the engine's render with these settings.
    void ExpectCommitted(const SliceSettings& settings) {
        ASSERT_TRUE(CommitSlicesAlone(expected, settings));
        EXPECT_TRUE(SameImages(host.images, expected));
    }
};

SliceSettings Slices(std::function<void(SliceSettings&)> change) {
    SliceSettings settings;
    change(settings);
    return settings;
}

TEST_F(ModuleSlices, PreviewFetchesOnlyThenRunCommitsThePreviewUnchanged) {
    SetControl("trackSliceGap", 6);
    const auto before = Snapshot(host.images);
    Press("btnSlicePreview");
    EXPECT_EQ(host.images.Commands(), kFetch);
    EXPECT_TRUE(SamePixels(*host.images.Bitmap(hcGetImage), *before[hcGetImage]));
    EXPECT_TRUE(SamePixels(*host.images.Bitmap(hcGetSource), *before[hcGetImage]));

    // Settings changed after the preview are not applied to it.
    SetControl("trackSliceGap", 12);
    SetControl("trackSliceBlend", 50);
    SetControl("trackBlend", 30);
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    ExpectCommitted(Slices([](SliceSettings& s) { s.gap = 6; }));
}

TEST_F(ModuleSlices, RunWithoutAPreviewRendersOneBeforeTheChangeBegins) {
    SetControl("trackSliceBlend", 70);
    SetControl("comboSliceBlend", 4);
    SetControl("trackBlend", 50);
    bool renderedBeforeBegin = false;
    host.onCommand = [&](int32_t command) {
        if (command != hcBeginChange) return;
        // The render ends by copying the current image over the source copy.
        renderedBeforeBegin =
            SamePixels(*host.images.Bitmap(hcGetSource), *host.images.Bitmap(hcGetImage));
    };
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    EXPECT_TRUE(renderedBeforeBegin);
    ExpectCommitted(Slices([](SliceSettings& s) {
        s.sliceAlpha = 178;
        s.blend = 4;
        s.blendAlpha = 128;
    }));
}

TEST_F(ModuleSlices, UndoKeepsThePreview) {
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    host.images.ClearCalls();
    Press("btnUndo");
    EXPECT_EQ(host.images.Commands(), Commands{hcUndo});
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    ExpectCommitted({});
}

TEST(ModuleSliceTiles, ATileCountChangeDropsThePreviewAndRebuildsTheGrid) {
    for (const char* name : {"editSliceTilesX", "editSliceTilesY"}) {
        SCOPED_TRACE(name);
        Session session;
        SelectMode(2);
        SetControl("trackSliceRandomXY", 0);
        Press("btnSlicePreview");
        SetControl("trackSliceGap", 4);
        SetControl(name, 7);
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kFetchAndChange);
        const bool columns = std::string(name) == "editSliceTilesX";
        ASSERT_TRUE(CommitSlicesAlone(session.expected, Slices([&](SliceSettings& s) {
                                          s.gap = 4;
                                          (columns ? s.tilesX : s.tilesY) = 7;
                                      })));
        EXPECT_TRUE(SameImages(session.host.images, session.expected));
    }
}

TEST_F(ModuleSlices, TheSameImageRecordKeepsThePreview) {
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    ExpectCommitted({});
}

// Another record drops the preview and lays the grid over the new picture's size.
TEST_F(ModuleSlices, AnotherImageRecordDropsThePreviewAndMovesTheGrid) {
    constexpr int kOtherWidth = 57;
    constexpr int kOtherHeight = 23;
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    GivePictures(host.images, kOtherWidth, kOtherHeight, kSeed + 10);
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kFetchAndChange);
    FakeHost other(kOtherWidth, kOtherHeight);
    GivePictures(other, kOtherWidth, kOtherHeight, kSeed + 10);
    ASSERT_TRUE(CommitSlicesAlone(other, Slices([](SliceSettings& s) { s.gap = 10; })));
    EXPECT_TRUE(SameImages(host.images, other));
}

}  // namespace
