// Runs pressed through the module's window against the engine alone on the same pictures: the
// host commands of each action and the bytes it leaves in the host's images.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>

#include "engine/Tesselate.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"
#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr unsigned kSeed = 5;

using Commands = std::vector<int32_t>;

// The module on a host, and a rig on the same pictures for the engine alone. The module goes
// first, before the images its window shows.
struct Session {
    // Both rigs get pictures from the same seed, so they start with the same bytes; the recorded
    // calls are cleared last, so a test sees only the commands of its own presses and not those of
    // opening the window.
    explicit Session(int width = kWidth, int height = kHeight)
        : host(width, height), expected(width, height) {
        GivePictures(host.images, width, height, kSeed);
        GivePictures(expected.host, width, height, kSeed);
        EXPECT_EQ(module.Execute(host, 1), 1);
        EXPECT_NE(ToolWindow(), nullptr);
        host.images.ClearCalls();
    }
    ModuleHost host;
    RemapRig expected;
    // Declared last, so it is destroyed first, before the host and rig whose images its window
    // shows.
    LoadedModule module;
};

// Joins the gtest fixture to a Session, so TEST_F bodies reach host, expected and module directly
// and get a new window for every test.
struct ModuleRun : ::testing::Test, Session {};

// A remap run with the controls set as a user would, and the engine fields that gives.
struct RemapRow {
    const char* name;
    // Sets the window's controls before Run is pressed.
    std::function<void()> setControls;
    // Applied on top of the mode's start values to give the engine fields the controls should
    // produce.
    EngineSettings change;
};

// Each row gets a fresh Session, so no row inherits controls or a preview from the one before;
// mode 0 keeps the window's start mode, any other value selects that mode first.
void ExpectRunsAsTheEngineAlone(int mode, void (*defaults)(TTesselate&),
                                std::initializer_list<RemapRow> rows) {
    for (const RemapRow& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        if (mode != 0) SelectMode(mode);
        row.setControls();
        // Calls made while the controls were set are dropped, so only the press is compared
        // against kChangeCommands.
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        // ASSERT_TRUE returns from this helper on failure, so a failed engine run ends the
        // remaining rows as well as this one.
        ASSERT_TRUE(RunRemapAlone(session.expected, [&](TTesselate& e) {
            defaults(e);
            row.change(e);
        }));
        EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
    }
}

// Copies nine values into e.kernel, which must hold at least nine floats.
void SetKernel(TTesselate& e, std::array<float, 9> kernel) {
    std::copy(kernel.begin(), kernel.end(), e.kernel);
}

TEST(ModuleRemap, KernelRunChangesTheImageAsTheEngineAlone) {
    // Mode 0 with the kernel start values; the first row leaves every control alone and every
    // field at its start value.
    ExpectRunsAsTheEngineAlone(
        0, &SetKernelStartValues,
        {
            {"the window's defaults", [] {}, [](TTesselate&) {}},
            {"dark cells, cubic, three steps, blended 70 % multiply",
             [] {
                 // Kernel index 2 in the window gives the nine weights set below.
                 SetControl("comboKernels", 2);
                 SetControl("comboC1Interpolation", 2);
                 SetControl("trackC1Repeater", 3);
                 // The 0–100 blend track is stored on the 0–255 alpha scale: 70 gives 178 here, 30
                 // gives 76 and 50 gives 128 below.
                 SetControl("trackBlend", 70);
                 SetControl("comboBlend", 4);
             },
             [](TTesselate& e) {
                 SetKernel(e, {10, 10, 10, 10, 1, 10, 10, 10, 10});
                 e.interpolation = 2;
                 e.repeat = 3;
                 e.blendAlpha = 178;
                 e.blendMode = ielMul;
             }},
            {"soft smudge boosted, intensity remapped, each step blended 30 %",
             [] {
                 // Kernel index 4 gives the weights set below; two check boxes map to the two
                 // booleans.
                 SetControl("comboKernels", 4);
                 SetControl("trackC1BoostX", 5);
                 SetControl("trackC1BoostY", 3);
                 SetControl("trackC1Repeater", 2);
                 SetControl("chkC1RemapIntensity", 1);
                 SetControl("chkC1BlendRepeat", 1);
                 SetControl("trackBlend", 30);
             },
             [](TTesselate& e) {
                 SetKernel(e, {0, -1, 2, -1, 4, -1, 2, -1, 0});
                 e.boostX = 5;
                 e.boostY = 3;
                 e.repeat = 2;
                 e.remapIntensity = e.blendEachStep = true;
                 e.blendAlpha = 76;
             }},
        });
}

TEST(ModuleRemap, GradientRunChangesTheImageAsTheEngineAlone) {
    // Mode 1 runs with the gradient start values; its first row changes nothing.
    ExpectRunsAsTheEngineAlone(1, &SetGradientStartValues,
                               {
                                   {"sharpen image", [] {}, [](TTesselate&) {}},
                                   {"pastel haze with heavy myopia, blended 50 % screen",
                                    [] {
                                        // Gradient type 3 is a preset: this one combo sets
                                        // displacement, both NGV flags, both boosts, repeat and
                                        // interpolation, as listed below.
                                        SetControl("comboLGradientType", 3);
                                        SetControl("trackBlend", 50);
                                        SetControl("comboBlend", 11);
                                    },
                                    [](TTesselate& e) {
                                        e.displacement = static_cast<float>(-0.1);
                                        e.useNGV = e.oneMinusNGV = true;
                                        e.boostX = e.boostY = 25;
                                        e.repeat = 8;
                                        e.interpolation = 1;
                                        e.blendAlpha = 128;
                                        e.blendMode = ielScreen;
                                    }},
                               });
}

TEST_F(ModuleRun, MaskWithoutAMaskRunsOnTheInputImageAndSaysSo) {
    // Index 2 asks for the mask, and the host has none to give.
    SetControl("comboC1InputImage", 2);
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    // The window falls back to index 0, while the engine fields still carry isMask and give the
    // same bytes.
    EXPECT_EQ(Control<QComboBox>("comboC1InputImage")->currentIndex(), 0);
    ASSERT_TRUE(RunRemapAlone(expected, [](TTesselate& e) {
        SetKernelStartValues(e);
        e.intensitySource = isMask;
    }));
    EXPECT_TRUE(SameImages(host.images, expected.host));
}

TEST_F(ModuleRun, UndoAsksTheHostAndChangesNothingElse) {
    // Undo is the host's job: the test expects exactly one hcUndo call with zero arguments and no
    // byte of any image touched.
    const auto before = Snapshot(host.images);
    Press("btnUndo");
    EXPECT_EQ(host.images.Calls(), (std::vector<FakeHost::Call>{{hcUndo, 0, 0}}));
    EXPECT_TRUE(Unchanged(host.images, before));
}

// The host's own message loop runs "Run" or "Preview" while it answers hcBeginChange: the
// handler fetches nothing, and the run ends on the images it checked, as the engine alone.
TEST(ModuleRunReentered, HandlersRunFromTheHostsLoopFetchNothing) {
    // Each button is pressed from inside the host's hcBeginChange, re-entering the module during
    // its own run.
    for (const char* button : {"btnApply", "btnSlicePreview"}) {
        SCOPED_TRACE(button);
        Session session;
        session.host.onCommand = [button](int32_t command) {
            if (command == hcBeginChange) Press(button);
        };
        Press("btnApply");
        // Cleared before the checks so no later command re-enters.
        session.host.onCommand = nullptr;
        // The nested press adds no command: the list equals that of a single run.
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        ASSERT_TRUE(RunRemapAlone(session.expected, SetKernelStartValues));
        EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
    }
}

// Run acts only on a window that holds a current image, and only while the host answers one.
TEST(ModuleRunWithoutImage, SendsNothingUntilTheHostReportsAnImage) {
    LoadedModule module;
    ModuleHost host(kWidth, kHeight);
    GivePictures(host.images, kWidth, kHeight, kSeed);
    const auto before = Snapshot(host.images);
    // The host answers no image while the window opens, so the window starts without a current
    // image.
    host.images.AnswerNull(hcGetImage);
    module.Execute(host, 1);
    host.images.AnswerNull(hcGetImage, false);
    host.images.ClearCalls();
    // With no image in the window, Run sends no command at all.
    Press("btnApply");
    EXPECT_TRUE(host.images.Calls().empty());

    // Notifies the module of the current image record; the host is then made to answer null again.
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    host.images.AnswerNull(hcGetImage);
    Press("btnApply");
    // This press asks the host once, gets nothing and stops there; the window drops the image it
    // had been told of.
    EXPECT_EQ(host.images.Commands(), Commands{hcGetImage});  // the host has none any more
    host.images.AnswerNull(hcGetImage, false);
    host.images.ClearCalls();
    // After the failed fetch the window again holds no image, so Run sends nothing and the
    // pictures are still the ones given at the start.
    Press("btnApply");
    EXPECT_TRUE(host.images.Calls().empty());
    EXPECT_TRUE(Unchanged(host.images, before));

    // A new notification while the host answers normally lets Run go through and change the
    // images.
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    EXPECT_FALSE(Unchanged(host.images, before));
}

// The slice mode without jitter, so that the engine alone gives the same tiles.
struct ModuleSlices : ModuleRun {
    // Mode 2 with zero jitter, so the module's tiles line up with the 20 x 20 grid
    // CommitSlicesAlone lays; calls from these settings are cleared.
    void SetUp() override {
        ModuleRun::SetUp();
        SelectMode(2);
        SetControl("trackSliceRandomXY", 0);
        host.images.ClearCalls();
    }
    // The host's images after the commit equal the engine's render on 20 x 20 tiles with the
    // start values changed by `change`.
    void ExpectCommitted(const EngineSettings& change) {
        // The expected rig renders and commits its own slices with the slice start values,
        // `change` applied over them.
        ASSERT_TRUE(CommitSlicesAlone(expected, 20, 20, change));
        EXPECT_TRUE(SameImages(host.images, expected.host));
    }
};

void NoChange(TTesselate&) {}

TEST_F(ModuleSlices, PreviewFetchesOnlyThenRunCommitsThePreviewUnchanged) {
    SetControl("trackSliceGap", 6);
    const auto before = Snapshot(host.images);
    // Preview only fetches: the current image keeps its bytes and the source copy takes the same
    // pixels.
    Press("btnSlicePreview");
    EXPECT_EQ(host.images.Commands(), kFetchCommands);
    EXPECT_TRUE(SamePixels(*host.images.Bitmap(hcGetImage), *before[hcGetImage]));
    EXPECT_TRUE(SamePixels(*host.images.Bitmap(hcGetSource), *before[hcGetImage]));

    // Settings changed after the preview are not applied to it.
    SetControl("trackSliceGap", 12);
    SetControl("trackSliceBlend", 50);
    SetControl("trackBlend", 30);
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    // Only the gap of 6 in force at preview time reaches the result; the gap of 12 and both blends
    // set later are ignored.
    ExpectCommitted([](TTesselate& e) { e.gap = 6; });
}

TEST_F(ModuleSlices, RunWithoutAPreviewRendersOneBeforeTheChangeBegins) {
    SetControl("trackSliceBlend", 70);
    SetControl("comboSliceBlend", 4);
    SetControl("trackBlend", 50);
    bool renderedBeforeBegin = false;
    // Runs while the host handles the command sequence; only the call for hcBeginChange is
    // checked.
    host.onCommand = [&](int32_t command) {
        if (command != hcBeginChange) return;
        // The render ends by copying the current image over the source copy.
        renderedBeforeBegin =
            SamePixels(*host.images.Bitmap(hcGetSource), *host.images.Bitmap(hcGetImage));
    };
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    EXPECT_TRUE(renderedBeforeBegin);
    // With no preview to keep, every setting made before Run applies: both 70 and 50 go onto the
    // 0–255 alpha scale and slice blend index 4 is ielMul.
    ExpectCommitted([](TTesselate& e) {
        e.sliceAlpha = 178;
        e.sliceBlend = ielMul;
        e.blendAlpha = 128;
    });
}

TEST_F(ModuleSlices, UndoKeepsThePreview) {
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    host.images.ClearCalls();
    // Undo sends hcUndo alone and leaves the preview standing, so Run below commits it with the
    // start values, not the gap of 10.
    Press("btnUndo");
    EXPECT_EQ(host.images.Commands(), Commands{hcUndo});
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    ExpectCommitted(&NoChange);
}

TEST(ModuleSliceTiles, ATileCountChangeDropsThePreviewAndRebuildsTheGrid) {
    for (const char* name : {"editSliceTilesX", "editSliceTilesY"}) {
        SCOPED_TRACE(name);
        Session session;
        SelectMode(2);
        SetControl("trackSliceRandomXY", 0);
        Press("btnSlicePreview");
        SetControl("trackSliceGap", 4);
        // Changing either tile count to 7 drops the preview, so the gap of 4 set after it does
        // apply.
        SetControl(name, 7);
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        const bool columns = std::string(name) == "editSliceTilesX";
        // The dropped preview had copied the current image over the source copy.
        CopyPixels(session.expected.Bitmap(hcGetImage), session.expected.Bitmap(hcGetSource));
        // Only the edited count becomes 7; the other stays 20.
        ASSERT_TRUE(CommitSlicesAlone(session.expected, columns ? 7 : 20, columns ? 20 : 7,
                                      [](TTesselate& e) { e.gap = 4; }));
        EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
    }
}

TEST_F(ModuleSlices, TheSameImageRecordKeepsThePreview) {
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    // The record already in use is reported again, which keeps the preview, so the gap of 10 is
    // not applied.
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    ExpectCommitted(&NoChange);
}

// Another record drops the preview and lays the grid over the new picture's size.
TEST(ModuleSliceImages, AnotherImageRecordDropsThePreviewAndMovesTheGrid) {
    constexpr int kOtherWidth = 57;
    constexpr int kOtherHeight = 23;
    FakeHost other(kOtherWidth, kOtherHeight);  // outlives the window that will show it
    // A different seed and size, so the result cannot match the first host's picture by chance.
    GivePictures(other, kOtherWidth, kOtherHeight, kSeed + 10);
    Session session;
    SelectMode(2);
    SetControl("trackSliceRandomXY", 0);
    Press("btnSlicePreview");
    SetControl("trackSliceGap", 10);
    // From here the host's answers come from `other`, and the record reported next is the other
    // host's.
    session.host.answering = &other;
    session.module.svc(svcImageChanged, reinterpret_cast<intptr_t>(other.Record(hcGetImage)));
    Press("btnApply");
    EXPECT_EQ(other.Commands(), kChangeCommands);
    RemapRig expected(kOtherWidth, kOtherHeight);
    GivePictures(expected.host, kOtherWidth, kOtherHeight, kSeed + 10);
    // The preview was dropped, so the gap of 10 applies, with a 20 x 20 grid laid over 57 x 23.
    ASSERT_TRUE(CommitSlicesAlone(expected, 20, 20, [](TTesselate& e) { e.gap = 10; }));
    EXPECT_TRUE(SameImages(other, expected.host));
}

}  // namespace
