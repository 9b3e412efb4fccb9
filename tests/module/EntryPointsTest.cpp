// The six entry points of the built module as a host calls them: the texts and the version,
// opening, hiding, showing and shutting down the tool window, the user's close, and calls back
// into the module from inside a host command.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;
constexpr int32_t kCookie = 0x5eed;

using Commands = std::vector<int32_t>;

std::u16string Text(const char16_t* text) {
    return text != nullptr ? std::u16string(text) : u"<null>";
}

std::u16string ExpectedDescription() {
    QFile file(QStringLiteral(TESSELATOR_MODULE_TESTS_DIR "/description.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).toStdU16String();
}

// The user closes the window (its close button).
void UserClose() {
    QWidget* window = ToolWindow();
    ASSERT_NE(window, nullptr);
    window->close();
}

struct EntryPoints : ::testing::Test {
    LoadedModule module;
    ModuleHost host{kWidth, kHeight};
};

TEST_F(EntryPoints, AnswerTheTextsAndVersionAtAnyTimeAtOneAddress) {
    ASSERT_TRUE(module.Loaded());
    const char16_t* identification = module.identification();
    const char16_t* description = module.description();
    const auto check = [&](const char* moment) {
        SCOPED_TRACE(moment);
        EXPECT_EQ(module.version(), 30);
        // Each call in between must leave the other's text as it was.
        EXPECT_EQ(module.description(), description);
        EXPECT_EQ(Text(identification), u"Tesselator v1.0");
        EXPECT_EQ(module.identification(), identification);
        EXPECT_EQ(Text(description), ExpectedDescription());
        EXPECT_EQ(Text(description).size(), 639u);
    };
    check("before any window");
    module.Execute(host, kCookie);
    check("with a window");
    module.shutdown();
    check("after shutdown");
    EXPECT_EQ(host.images.Commands(), Commands{hcGetImage});
}

TEST_F(EntryPoints, ExecuteShowsTheWindowAndAsksForTheImageBeforeItReturns) {
    EXPECT_EQ(module.Execute(host, kCookie), 1);
    EXPECT_EQ(host.images.Calls(), (std::vector<FakeHost::Call>{{hcGetImage, 0, 0}}));
    QWidget* window = ToolWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(ToolWindowCount(), 1);
}

TEST_F(EntryPoints, ShutdownDestroysTheWindowAtOnceWithoutTellingTheHost) {
    module.Execute(host, kCookie);
    QPointer<QWidget> window = ToolWindow();
    host.images.ClearCalls();
    EXPECT_EQ(module.shutdown(), 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ToolWindowCount(), 0);
    EXPECT_EQ(module.shutdown(), 0);
    ProcessReleases();
    EXPECT_TRUE(host.images.Calls().empty());
}

TEST_F(EntryPoints, HideAndShowFollowTheHost) {
    module.Execute(host, kCookie);
    QWidget* window = ToolWindow();
    host.images.ClearCalls();
    module.svc(svcShow, 0);  // visible already: brought to the front only
    EXPECT_TRUE(host.images.Calls().empty());
    module.svc(svcHide, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host.images.Calls().empty());
    module.svc(svcShow, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host.images.Commands(), Commands{hcGetImage});
}

TEST_F(EntryPoints, OtherServiceCodesDoNothing) {
    module.Execute(host, kCookie);
    QWidget* window = ToolWindow();
    host.images.ClearCalls();
    for (const int32_t code : {0, 2, 5, 6, 21, -1, 1 << 30}) {
        module.svc(code, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
        module.svc(code, 0);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.images.Calls().empty());
    module.svc(svcHide, 0);
    module.svc(2, 0);
    module.svc(5, 0);
    EXPECT_FALSE(window->isVisible());
}

// Every code reaches nothing when no live window is there to take it.
TEST(EntryPointsWithoutWindow, ServiceAndShutdownDoNothing) {
    struct Row {
        const char* name;
        void (*reach)(LoadedModule&, ModuleHost&);
    };
    const Row rows[] = {
        {"before FXH_Execute", [](LoadedModule&, ModuleHost&) {}},
        {"after FXH_Shutdown",
         [](LoadedModule& m, ModuleHost& h) {
             m.Execute(h, kCookie);
             m.shutdown();
         }},
        {"after a user close was released",
         [](LoadedModule& m, ModuleHost& h) {
             m.Execute(h, kCookie);
             UserClose();
             ProcessReleases();
         }},
        {"after a user close, before its release",
         [](LoadedModule& m, ModuleHost& h) {
             m.Execute(h, kCookie);
             UserClose();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoadedModule fresh;
        ModuleHost freshHost(kWidth, kHeight);
        row.reach(fresh, freshHost);
        freshHost.images.ClearCalls();
        for (const int32_t code : {0, 1, 2, 3, 4, 5}) {
            fresh.svc(code, reinterpret_cast<intptr_t>(freshHost.images.Record(hcGetImage)));
        }
        EXPECT_EQ(fresh.shutdown(), 0);
        EXPECT_TRUE(freshHost.images.Calls().empty());
        QWidget* window = ToolWindow();
        EXPECT_TRUE(window == nullptr || !window->isVisible());
    }
}

TEST_F(EntryPoints, UserCloseTellsTheHostOnceWithTheCookieThenANewExecuteMakesANewWindow) {
    module.Execute(host, kCookie);
    QPointer<QWidget> first = ToolWindow();
    host.images.ClearCalls();
    UserClose();
    EXPECT_EQ(host.images.Calls(), (std::vector<FakeHost::Call>{{hcClosed, kCookie, 0}}));
    ProcessReleases();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(ToolWindowCount(), 0);
    EXPECT_EQ(module.shutdown(), 0);

    ModuleHost second(kWidth, kHeight);
    EXPECT_EQ(module.Execute(second, 7), 1);
    EXPECT_EQ(second.images.Commands(), Commands{hcGetImage});
    ASSERT_EQ(ToolWindowCount(), 1);
    UserClose();
    EXPECT_EQ(second.images.Calls().back(), (FakeHost::Call{hcClosed, 7, 0}));
    EXPECT_EQ(host.images.Calls().size(), 1u);
}

// A second FXH_Execute replaces the live window as FXH_Shutdown would: no hcClosed for the old
// one, one window and the new host's callback and cookie.
TEST(EntryPointsWithTwoHosts, ExecuteWhileAWindowIsLiveKeepsToOneWindow) {
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "the first one closed, awaiting release"
                                 : "the first one shown");
        LoadedModule fresh;
        ModuleHost first(kWidth, kHeight);
        ModuleHost second(kWidth, kHeight);
        fresh.Execute(first, 1);
        QPointer<QWidget> old = ToolWindow();
        if (closedFirst) UserClose();
        first.images.ClearCalls();
        EXPECT_EQ(fresh.Execute(second, 2), 1);
        EXPECT_TRUE(old.isNull());
        EXPECT_TRUE(first.images.Calls().empty());
        EXPECT_EQ(second.images.Commands(), Commands{hcGetImage});
        ProcessReleases();
        ASSERT_EQ(ToolWindowCount(), 1);
        UserClose();
        EXPECT_EQ(second.images.Calls().back(), (FakeHost::Call{hcClosed, 2, 0}));
        EXPECT_TRUE(first.images.Calls().empty());
    }
}

TEST_F(EntryPoints, ShutdownFromInsideTheCloseNoticeFreesTheWindowOnceTheCloseHasReturned) {
    module.Execute(host, kCookie);
    QPointer<QWidget> window = ToolWindow();
    int32_t shutdownResult = -1;
    host.onCommand = [&](int32_t command) {
        if (command == hcClosed) shutdownResult = module.shutdown();
    };
    UserClose();
    EXPECT_EQ(shutdownResult, 0);
    module.svc(svcShow, 0);  // the host thinks the window gone: nothing comes back
    EXPECT_EQ(module.shutdown(), 0);
    ProcessReleases();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.images.Commands(), (Commands{hcGetImage, hcClosed}));
}

TEST_F(EntryPoints, ShutdownFromInsideTheFirstImageRequestFreesTheWindowLater) {
    host.onCommand = [&](int32_t command) {
        if (command == hcGetImage) module.shutdown();
    };
    EXPECT_EQ(module.Execute(host, kCookie), 1);
    host.onCommand = nullptr;
    QPointer<QWidget> window = ToolWindow();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    module.svc(svcShow, 0);
    ProcessReleases();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.images.Commands(), Commands{hcGetImage});
}

TEST_F(EntryPoints, ExecuteFromInsideAHostCommandKeepsTheWindowThatIsCalling) {
    ModuleHost other(kWidth, kHeight);
    int32_t nestedResult = -1;
    host.onCommand = [&](int32_t command) {
        if (command == hcGetImage || command == hcClosed) nestedResult = module.Execute(other, 9);
    };
    module.Execute(host, kCookie);
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(ToolWindowCount(), 1);
    nestedResult = -1;
    UserClose();
    EXPECT_EQ(nestedResult, 1);
    ProcessReleases();
    EXPECT_EQ(ToolWindowCount(), 0);
    EXPECT_TRUE(other.images.Calls().empty());
}

// The host shuts the module down, or opens it again, while the colour dialog of the window
// runs: a shutdown ends the dialog as cancelled and the window goes once its handler has
// returned; an FXH_Execute leaves the window that is busy, as inside a host command.
TEST(EntryPointsDuringTheColourDialog, ShutdownAndExecuteWaitForTheHandler) {
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "FXH_Execute" : "FXH_Shutdown");
        ModuleHost host(kWidth, kHeight);
        ModuleHost other(kWidth, kHeight);
        LoadedModule module;
        module.Execute(host, kCookie);
        SelectMode(2);
        QPointer<QWidget> window = ToolWindow();
        QWidget* shape = Control<QWidget>("shpSliceColor");
        ASSERT_NE(shape, nullptr);
        bool dialogRan = false;
        QTimer meanwhile;
        meanwhile.setSingleShot(true);
        QObject::connect(&meanwhile, &QTimer::timeout, [&] {
            dialogRan = QApplication::activeModalWidget() != nullptr;
            reopen ? module.Execute(other, 2) : module.shutdown();
            // The dialog must not stay open on its own.
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        meanwhile.start(0);
        QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_TRUE(dialogRan);
        ProcessReleases();
        EXPECT_EQ(window.isNull(), !reopen);
        EXPECT_EQ(ToolWindowCount(), reopen ? 1 : 0);
        EXPECT_TRUE(other.images.Calls().empty());
    }
}

TEST_F(EntryPoints, TheWindowStaysWithTheHostWindowAndOpensCentredOnIt) {
    QWidget hostWindow;
    hostWindow.setWindowTitle(QStringLiteral("host"));
    hostWindow.setGeometry(150, 20, 500, 770);  // on the offscreen screen, with room for it
    hostWindow.show();
    module.Execute(host, kCookie, static_cast<uintptr_t>(hostWindow.winId()));
    QWidget* window = ToolWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), hostWindow.windowHandle());
    EXPECT_EQ(window->frameGeometry().center(), hostWindow.frameGeometry().center());
    module.shutdown();

    // Without a host window: centred on the screen, the title bar on it.
    module.Execute(host, kCookie, 0);
    window = ToolWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowHandle() == nullptr ||
                window->windowHandle()->transientParent() == nullptr);
    const QRect desk = window->screen()->availableGeometry();
    EXPECT_EQ(window->frameGeometry().center().x(), desk.center().x());
    EXPECT_GE(window->frameGeometry().top(), desk.top());
    if (window->height() < desk.height()) {
        EXPECT_EQ(window->frameGeometry().center().y(), desk.center().y());
    }
}

TEST_F(EntryPoints, AnUnknownHostWindowOrNoCallbackStillOpensAWindow) {
    EXPECT_EQ(module.Execute(host, kCookie, 0x7ffffff0), 1);
    EXPECT_EQ(ToolWindowCount(), 1);
    EXPECT_EQ(module.execute(0, nullptr, nullptr, kCookie), 1);
    ASSERT_EQ(ToolWindowCount(), 1);
    module.svc(svcHide, 0);
    module.svc(svcShow, 0);
    UserClose();
    ProcessReleases();
    EXPECT_EQ(ToolWindowCount(), 0);
}

TEST_F(EntryPoints, CallsFromAnotherThreadDoNothing) {
    module.Execute(host, kCookie);
    host.images.ClearCalls();
    ModuleHost other(kWidth, kHeight);
    std::thread([&] {
        EXPECT_EQ(module.Execute(other, 1), 1);
        module.svc(svcHide, 0);
        EXPECT_EQ(module.shutdown(), 0);
    }).join();
    EXPECT_EQ(ToolWindowCount(), 1);
    EXPECT_TRUE(ToolWindow()->isVisible());
    EXPECT_TRUE(other.images.Calls().empty());
    EXPECT_TRUE(host.images.Calls().empty());
}

// A host that unloads the module while a window is still live, or awaits its release, finds
// no window left and no code of the module reached by its application afterwards.
TEST(ModuleUnload, LeavesNothingOfTheModuleBehind) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed, awaiting release" : "shown");
        ModuleHost host(kWidth, kHeight);
        LoadedModule module;
        module.Execute(host, kCookie);
        host.onCommand = [&](int32_t command) {
            if (command == hcClosed) module.shutdown();
        };
        if (closed) UserClose();
        ASSERT_TRUE(module.UnloadAsIs());
        EXPECT_EQ(ToolWindowCount(), 0);
        QWidget probe;
        probe.show();
        probe.setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
        QApplication::sendEvent(&probe, &press);
        ProcessReleases();
        EXPECT_EQ(ToolWindowCount(), 0);
    }
}

// The window opened on the host's pictures in a mode; the slice mode cuts 4 x 4 tiles, which
// the small pictures can take.
void OpenInMode(LoadedModule& module, ModuleHost& host, int mode) {
    GivePictures(host.images, kWidth, kHeight, 5);
    module.Execute(host, kCookie);
    if (mode != 2) return;
    SelectMode(2);
    SetControl("editSliceTilesX", 4);
    SetControl("editSliceTilesY", 4);
}

// A host that switches its current image while the window changes it (between commands 21 and
// 25): the change goes on with the images it began with, and the window follows the host once
// command 25 has been answered.
TEST(EntryPointsDuringAChange, ServiceRequestsWaitForTheEndOfTheChange) {
    struct Row {
        const char* name;
        int mode;
        std::function<void(LoadedModule&, ModuleHost& other)> request;
        std::vector<int32_t> after;  // commands the requests send once the change is over
    };
    const Row rows[] = {
        {"no image any more, remap run",
         0,
         [](LoadedModule& m, ModuleHost&) { m.svc(svcImageChanged, 0); },
         {}},
        {"no image any more, slice commit",
         2,
         [](LoadedModule& m, ModuleHost&) { m.svc(svcImageChanged, 0); },
         {}},
        {"an image of another size, remap run",
         0,
         [](LoadedModule& m, ModuleHost& other) {
             m.svc(svcImageChanged, reinterpret_cast<intptr_t>(other.images.Record(hcGetImage)));
         },
         {}},
        {"an image that the host frees after announcing none, remap run",
         0,
         [](LoadedModule& m, ModuleHost& other) {
             m.svc(svcImageChanged, reinterpret_cast<intptr_t>(other.images.Record(hcGetImage)));
             m.svc(svcImageChanged, 0);
             other.images.SetBitmap(hcGetImage, nullptr);
         },
         {}},
        {"hidden and shown again, slice commit",
         2,
         [](LoadedModule& m, ModuleHost&) {
             m.svc(svcHide, 0);
             m.svc(svcShow, 0);
         },
         {hcGetImage}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleHost host(kWidth, kHeight);
        ModuleHost other(kWidth * 2, kHeight + 5);
        LoadedModule module;
        OpenInMode(module, host, row.mode);
        host.onCommand = [&](int32_t command) {
            if (command != hcBeginChange) return;
            host.images.AnswerNull(hcGetImage);
            row.request(module, other);
        };
        host.images.ClearCalls();
        Press("btnApply");
        host.onCommand = nullptr;
        std::vector<int32_t> expected = kChangeCommands;
        expected.insert(expected.end(), row.after.begin(), row.after.end());
        EXPECT_EQ(host.images.Commands(), expected);
        ASSERT_NE(ToolWindow(), nullptr);
        EXPECT_TRUE(ToolWindow()->isVisible());
        // The window now holds no image: Run stops after asking for one.
        host.images.ClearCalls();
        Press("btnApply");
        EXPECT_TRUE(host.images.Commands().empty() ||
                    host.images.Commands() == std::vector<int32_t>{hcGetImage});
    }
}

// A change that ended on an exception thrown by the host inside hcBeginChange, without
// hcEndChange, keeps no later request of the host waiting.
TEST(EntryPointsDuringAChange, AChangeLeftWithoutItsEndHoldsNothingBack) {
    ModuleHost host(kWidth, kHeight);
    GivePictures(host.images, kWidth, kHeight, 5);
    LoadedModule module;
    module.Execute(host, kCookie);
    for (const int mode : {2, 0}) {
        SCOPED_TRACE(mode);
        SelectMode(mode);
        SetControl("editSliceTilesX", 4);
        SetControl("editSliceTilesY", 4);
        host.onCommand = [](int32_t command) {
            if (command == hcBeginChange) throw std::runtime_error("host failed");
        };
        Press("btnApply");
        host.onCommand = nullptr;
        module.svc(svcHide, 0);
        EXPECT_FALSE(ToolWindow()->isVisible());
        module.svc(svcShow, 0);
        EXPECT_TRUE(ToolWindow()->isVisible());
    }
}

// A host that runs a message loop of its own inside hcBeginChange, in which it shuts the module
// down or the user closes the tool window: the window goes once the run or commit that was
// calling the host is over.
TEST(EntryPointsDuringAChange, AWindowLeavingInAHostLoopGoesAfterTheRun) {
    struct Row {
        const char* name;
        int mode;
        void (*leave)(LoadedModule&);
        bool closes;  // the host hears hcClosed (logged before the hcBeginChange it came in)
    };
    const Row rows[] = {
        {"FXH_Shutdown, remap run", 0, [](LoadedModule& m) { m.shutdown(); }, false},
        {"FXH_Shutdown, slice commit", 2, [](LoadedModule& m) { m.shutdown(); }, false},
        {"user close, slice commit", 2, [](LoadedModule&) { UserClose(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleHost host(kWidth, kHeight);
        LoadedModule module;
        OpenInMode(module, host, row.mode);
        QPointer<QWidget> window = ToolWindow();
        bool thereAfterTheHostLoop = false;
        host.onCommand = [&](int32_t command) {
            if (command != hcBeginChange) return;
            QEventLoop hostLoop;
            QTimer leave;
            QTimer quit;
            leave.setSingleShot(true);
            quit.setSingleShot(true);
            QObject::connect(&quit, &QTimer::timeout, &hostLoop, &QEventLoop::quit);
            QObject::connect(&leave, &QTimer::timeout, [&] {
                row.leave(module);
                quit.start(0);  // the loop runs on a little: what it was sent goes meanwhile
            });
            leave.start(0);
            hostLoop.exec();
            thereAfterTheHostLoop = !window.isNull();
        };
        // The press comes from the host's own message loop, as a user's would.
        QEventLoop mainLoop;
        QTimer press;
        press.setSingleShot(true);
        QObject::connect(&press, &QTimer::timeout, [&] {
            host.images.ClearCalls();
            Press("btnApply");
            mainLoop.quit();
        });
        press.start(0);
        mainLoop.exec();
        host.onCommand = nullptr;
        EXPECT_TRUE(thereAfterTheHostLoop);
        ProcessReleases();
        EXPECT_TRUE(window.isNull());
        std::vector<int32_t> expected = kFetchCommands;
        if (row.closes) expected.push_back(hcClosed);
        expected.insert(expected.end(), {hcBeginChange, hcEndChange});
        EXPECT_EQ(host.images.Commands(), expected);
    }
}

}  // namespace
