// A host that acts from inside the commands of a Run or a Preview: it announces that it has no
// image while it answers a fetch, lets the user press buttons and move controls from its own
// message loop while the change begins, or frees a record it answered without a notice. The
// action ends on the images it fetched and the settings it read, as the engine alone would.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Tesselate.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"
#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr unsigned kSeed = 9;
constexpr int kSliceMode = 2;

// The module on a host in one mode (the slice mode without jitter, so that the engine alone
// cuts the same tiles), and a rig on the same pictures for the engine alone.
struct Session {
    explicit Session(int mode) : host(kWidth, kHeight), expected(kWidth, kHeight) {
        GivePictures(host.images, kWidth, kHeight, kSeed);
        GivePictures(expected.host, kWidth, kHeight, kSeed);
        module.Execute(host, 1);
        if (mode != 0) SelectMode(mode);
        if (mode == kSliceMode) SetControl("trackSliceRandomXY", 0);
        host.images.ClearCalls();
    }
    ModuleHost host;
    RemapRig expected;
    LoadedModule module;
};

// What a Run in the mode leaves in the host's images with the window's start values.
bool RunAlone(RemapRig& rig, int mode, int32_t tilesX = 20) {
    switch (mode) {
    case 0: return RunRemapAlone(rig, SetKernelStartValues);
    case 1: return RunRemapAlone(rig, SetGradientStartValues);
    default: return CommitSlicesAlone(rig, tilesX, 20, [](TTesselate&) {});
    }
}

struct Action {
    const char* name;
    int mode;
    const char* button;
};

const Action kActions[] = {
    {"slice Run", kSliceMode, "btnApply"},
    {"kernel Run", 0, "btnApply"},
    {"gradient Run", 1, "btnApply"},
    {"Preview", kSliceMode, "btnSlicePreview"},
};

// The host says it has no image while it answers a fetch command: the action goes on with the
// images the fetch returned, and the window takes the notice once the action has returned.
TEST(HostInsideAFetch, ANoImageNoticeWaitsForTheEndOfTheAction) {
    for (const Action& action : kActions) {
        for (int32_t command = hcGetSource; command <= hcGetTile; ++command) {
            SCOPED_TRACE(testing::Message()
                         << action.name << ", notice inside command " << command);
            Session session(action.mode);
            const auto before = Snapshot(session.host.images);
            session.host.onCommand = [&](int32_t c) {
                if (c == command) session.module.svc(svcImageChanged, 0);
            };
            Press(action.button);
            session.host.onCommand = nullptr;
            const bool run = std::string(action.button) == "btnApply";
            EXPECT_EQ(session.host.images.Commands(), run ? kChangeCommands : kFetchCommands);
            if (run) {
                ASSERT_TRUE(RunAlone(session.expected, action.mode));
                EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
            } else {
                EXPECT_TRUE(
                    SamePixels(*session.host.images.Bitmap(hcGetImage), *before[hcGetImage]));
            }
            // The window now holds no image: Run sends nothing.
            session.host.images.ClearCalls();
            Press("btnApply");
            EXPECT_TRUE(session.host.images.Calls().empty());
        }
    }
}

// Requests that come during the fetch wait for the action and are then served in order: the
// window is hidden, takes the newest image notice (the one it replaced is freed at once), and
// its show asks for the current image after the change. The Run ends on the images it fetched.
TEST(HostInsideAFetch, RequestsAreServedInOrderOnceTheActionHasReturned) {
    FakeHost second(kWidth + 5, kHeight + 2);  // outlives the window that may show it
    GivePictures(second, kWidth + 5, kHeight + 2, kSeed + 2);
    Session session(0);
    auto first = std::make_unique<FakeHost>(kWidth + 3, kHeight);
    GivePictures(*first, kWidth + 3, kHeight, kSeed + 1);
    session.host.onCommand = [&](int32_t command) {
        if (command != hcGetIntensity) return;
        session.module.svc(svcImageChanged, reinterpret_cast<intptr_t>(first->Record(hcGetImage)));
        session.module.svc(svcHide, 0);
        session.module.svc(svcImageChanged, reinterpret_cast<intptr_t>(second.Record(hcGetImage)));
        first.reset();
        session.module.svc(svcShow, 0);
    };
    Press("btnApply");
    session.host.onCommand = nullptr;
    std::vector<int32_t> expected = kChangeCommands;
    expected.push_back(hcGetImage);
    EXPECT_EQ(session.host.images.Commands(), expected);
    ASSERT_NE(ToolWindow(), nullptr);
    EXPECT_TRUE(ToolWindow()->isVisible());
    ASSERT_TRUE(RunAlone(session.expected, 0));
    EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
}

// While the window serves what waited for a Run, the host answers the fetch of the waiting show
// and meanwhile announces an image again: that newest notice is what the window keeps, not the
// older "no image" notice still waiting behind the show.
TEST(HostInsideAFetch, ANoticeDuringTheWaitingOnesComesAfterThem) {
    Session session(0);
    int fetches = 0;
    session.host.onCommand = [&](int32_t command) {
        if (command != hcGetImage) return;
        if (++fetches == 1) {
            session.module.svc(svcHide, 0);
            session.module.svc(svcShow, 0);
            session.module.svc(svcImageChanged, 0);
        } else if (fetches == 2) {  // the show's fetch, once the Run has returned
            const auto* current = session.host.images.Record(hcGetImage);
            session.module.svc(svcImageChanged, reinterpret_cast<intptr_t>(current));
        }
    };
    Press("btnApply");
    session.host.onCommand = nullptr;
    EXPECT_EQ(fetches, 2);
    session.host.images.ClearCalls();
    Press("btnApply");  // the window holds the host's image: the Run goes ahead
    EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
}

// The user acts in the window while the host runs its message loop inside a command of a Run:
// nothing reaches the running action, which commits exactly what a Run without it commits.
TEST(HostLoopInsideARun, HandlersLeaveTheRunAsItWas) {
    struct Row {
        const char* name;
        int mode;
        int32_t during;  // the host command inside which the user acts
        std::function<void()> act;
    };
    const auto blendThenPreview = [] {
        SetControl("trackBlend", 30);
        Press("btnSlicePreview");
    };
    const Row rows[] = {
        {"Preview with the blend at 30 %, kernel Run", 0, hcBeginChange, blendThenPreview},
        {"Preview with the blend at 30 %, gradient Run", 1, hcBeginChange, blendThenPreview},
        {"Preview, slice Run", kSliceMode, hcBeginChange, [] { Press("btnSlicePreview"); }},
        {"Preview inside a fetch command, slice Run", kSliceMode, hcGetScratch,
         [] { Press("btnSlicePreview"); }},
        {"Run inside a fetch command, kernel Run", 0, hcGetIntensity, [] { Press("btnApply"); }},
        {"switch to the slice mode, kernel Run", 0, hcBeginChange, [] { SelectMode(kSliceMode); }},
        {"switch to the kernel mode, slice Run", kSliceMode, hcBeginChange, [] { SelectMode(0); }},
        {"switch to the slice mode inside a fetch command, kernel Run", 0, hcGetMask,
         [] { SelectMode(kSliceMode); }},
        {"switch to the kernel mode inside a fetch command, slice Run", kSliceMode, hcGetScratch,
         [] { SelectMode(0); }},
        {"kernel preset, kernel Run", 0, hcBeginChange, [] { SetControl("comboKernels", 2); }},
        {"gradient preset, gradient Run", 1, hcBeginChange,
         [] { SetControl("comboLGradientType", 3); }},
        {"middle kernel value, kernel Run", 0, hcBeginChange,
         [] { SetControl("trackKernelMiddle", 35); }},
        {"tile count, slice Run", kSliceMode, hcBeginChange,
         [] { SetControl("editSliceTilesX", 7); }},
        {"UnPreview, slice Run", kSliceMode, hcBeginChange, [] { Press("btnSliceUnPreview"); }},
        {"Undo, kernel Run", 0, hcBeginChange, [] { Press("btnUndo"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session session(row.mode);
        bool acted = false;  // once: a nested fetch would send the command again
        session.host.onCommand = [&](int32_t command) {
            if (command != row.during || std::exchange(acted, true)) return;
            row.act();
        };
        Press("btnApply");
        session.host.onCommand = nullptr;
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        ASSERT_TRUE(RunAlone(session.expected, row.mode));
        EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
    }
}

// What the user changed during the Run is not lost: once the Run has returned, the window
// is as its controls show (the chosen mode's page, the chosen preset's cells, the enabled
// resize controls), and a button pressed meanwhile did nothing.
TEST(HostLoopInsideARun, ValuesChangedMeanwhileTakeEffectAfterIt) {
    struct Row {
        const char* name;
        int mode;
        std::function<void()> act;
        std::function<bool()> tookEffect;
    };
    const Row rows[] = {
        {"switch to the slice mode", 0, [] { SelectMode(kSliceMode); },
         [] {
             return Control<QStackedWidget>("pageParams")->currentWidget() ==
                    Control<QWidget>("tabSlicer");
         }},
        {"kernel preset \"Light cells\"", 0, [] { SetControl("comboKernels", 3); },
         [] { return Control<QLineEdit>("cxMaskEdit1")->text().trimmed() == "-10"; }},
        {"resize on", kSliceMode, [] { SetControl("chkSliceResize", 1); },
         [] { return Control<QWidget>("trackSliceResize")->isEnabled(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session session(row.mode);
        session.host.onCommand = [&](int32_t command) {
            if (command == hcBeginChange) row.act();
        };
        Press("btnApply");
        session.host.onCommand = nullptr;
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        EXPECT_TRUE(row.tookEffect());
    }
}

// The host answers a fetch with another picture, without a notice, and frees that record once
// the action is over. What the window does next reads nothing of it (under the address
// sanitizer a read would end the test), and the next Run cuts the host's current picture.
TEST(HostFreesAFetchedRecord, TheGridKeepsNothingOfIt) {
    struct Row {
        const char* name;
        int mode;
        const char* button;
        std::function<void()> next;
        int32_t tilesX;  // of the slice Run that follows
    };
    const Row rows[] = {
        {"tile count change after a Preview", kSliceMode, "btnSlicePreview",
         [] { SetControl("editSliceTilesX", 7); }, 7},
        {"first slice mode after a kernel Run", 0, "btnApply",
         [] {
             SelectMode(kSliceMode);
             SetControl("trackSliceRandomXY", 0);
         },
         20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Session session(row.mode);
        auto other = std::make_unique<FakeHost>(kWidth + 17, kHeight - 7);
        GivePictures(*other, kWidth + 17, kHeight - 7, kSeed + 20);
        session.host.answering = other.get();
        Press(row.button);
        session.host.answering = &session.host.images;
        other.reset();
        row.next();
        session.host.images.ClearCalls();
        Press("btnApply");
        EXPECT_EQ(session.host.images.Commands(), kChangeCommands);
        ASSERT_TRUE(RunAlone(session.expected, kSliceMode, row.tilesX));
        EXPECT_TRUE(SameImages(session.host.images, session.expected.host));
    }
}

}  // namespace
