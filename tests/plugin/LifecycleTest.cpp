// Showing, hiding, closing and destroying the window.
#include <ctime>

#include "WindowFixture.h"
#include "engine/Random.h"
#include "plugin/assistorGrid.h"
#include "support/Pictures.h"

namespace {

// A show must make exactly one host call: hcGetImage with both arguments 0.
const std::vector<FakeHost::Call> kGetImage = {{hcGetImage, 0, 0}};

// True when the generator's next draw is the first draw after seeding with a time in
// [from, to]: the window seeded it from the clock.
bool SeededFromClock(time_t from, time_t to) {
    // The generator's next draw is taken first. Then each second in the range is tried as a seed,
    // and its first draw is compared with that draw. The range of 2^30 makes an accidental match
    // unlikely, and the range is inclusive because std::time counts whole seconds. This reseeds
    // the generator.
    const int32_t draw = RandomBelow(1 << 30);
    for (time_t t = from; t <= to; ++t) {
        RandomSeed(static_cast<uint32_t>(t));
        if (RandomBelow(1 << 30) == draw) return true;
    }
    return false;
}

}  // namespace

TEST_F(WindowTest, EveryShowAsksForTheImageShowsItAndSeedsTheGenerator) {
    // Two rounds show that every show, not only the first, asks for the image and reseeds. Seeding
    // with 12345 beforehand makes a show that skipped the reseed fail the clock check.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        host.ClearCalls();
        RandomSeed(12345);
        const time_t before = std::time(nullptr);
        Show();
        const time_t after = std::time(nullptr);
        EXPECT_EQ(host.Calls(), kGetImage);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(engine->image, host.Record(hcGetImage));
        EXPECT_EQ(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
        EXPECT_TRUE(SeededFromClock(before, after));
        window->Hide();
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(WindowTest, ShowWhileVisibleAsksNothing) {
    Show();
    host.ClearCalls();
    Show();
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(WindowTest, ShowWithoutAHostImageLeavesTheViewEmpty) {
    Show();
    window->Hide();
    // From here on, the host answers hcGetImage with null. The engine then has no image, and the
    // view does not take the host's bitmap.
    host.AnswerNull(hcGetImage);
    Show();
    EXPECT_EQ(engine->image, nullptr);
    EXPECT_NE(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
}

// The page is forced back to the kernel sheet while the window is hidden. Showing again picks the
// page from the selected list row, gradient, and moves the shared panel along with it.
TEST_F(WindowTest, LaterShowPresentsThePageOfTheSelectedMode) {
    Show();
    window->listMode->setCurrentRow(1);
    window->Hide();
    window->pageParams->setCurrentWidget(window->tabKernel);
    Show();
    EXPECT_EQ(window->pageParams->currentWidget(), window->tabLGradient);
    EXPECT_EQ(window->panC1->parentWidget(), window->tabLGradient);
}

TEST_F(WindowTest, LaterShowDropsThePreviewAndReattachesTheGrid) {
    Show();
    window->listMode->setCurrentRow(2);
    window->enView->LayersAdd();  // a preview layer, current
    window->Hide();
    // The host hands out a new 40 by 30 bitmap. The next show must use it for both the view and
    // the grid.
    host.SetBitmap(hcGetImage, std::make_unique<TIEBitmap>(40, 30, ie24RGB));
    Show();
    EXPECT_EQ(window->enView->LayersCount(), 1);
    EXPECT_EQ(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
    ASSERT_NE(window->grid, nullptr);
    EXPECT_EQ(window->grid->picture, PictureSizeOf(host.Record(hcGetImage)));
    // The cell size is picture size divided by the default 20 tiles: 40 / 20 = 2.0 and 30 / 20 =
    // 1.5.
    EXPECT_EQ(window->grid->cellW, 40 / 20.0);
    EXPECT_EQ(window->grid->cellH, 30 / 20.0);
}

// A user close sends exactly one hcClosed carrying the cookie and hides the window. The window is
// freed only later, through a deferred delete. After that delete runs, the guarded pointer,
// frmTesselator and engine are all null, and no second hcClosed has been sent.
TEST_F(WindowTest, UserCloseSendsTheCookieOnceAndFreesTheWindowAfterwards) {
    Show();
    host.ClearCalls();
    window->close();  // the window manager's close button
    EXPECT_EQ(host.Calls(), (std::vector<FakeHost::Call>{{hcClosed, kCookie, 0}}));
    ASSERT_FALSE(window.isNull());  // freed only once the close handling has returned
    EXPECT_FALSE(window->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(frmTesselator, nullptr);
    EXPECT_EQ(engine, nullptr);
    EXPECT_EQ(host.Calls().size(), 1u);
}

TEST_F(WindowTest, CloseThroughTheFormGoesTheSameWay) {
    Show();
    host.ClearCalls();
    window->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.Calls(), (std::vector<FakeHost::Call>{{hcClosed, kCookie, 0}}));
}

// Direct deletion sends no close notice. The host's pixels stay as they were even after slice mode
// has built its grid. Events are processed first, so that anything the mode switch posted runs
// before the delete.
TEST_F(WindowTest, DeletingSendsNoCloseAndLeavesTheHostImageAlone) {
    auto picture = PatternBitmap(kWidth, kHeight, ie24RGB, 3);
    CopyPixels(*picture, *host.Bitmap(hcGetImage));
    Show();
    window->listMode->setCurrentRow(2);
    QApplication::processEvents();
    host.ClearCalls();
    delete window.data();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(frmTesselator, nullptr);
    EXPECT_EQ(engine, nullptr);
    EXPECT_TRUE(SamePixels(*picture, *host.Bitmap(hcGetImage)));
}

TEST_F(WindowTest, AnOwnerFreesTheWindowWithItself) {
    delete window.data();
    auto* owner = new QObject;
    // With a QObject owner, deleting the owner deletes the window as its child and clears engine.
    window = new TfrmTesselator(owner, host.Callback());
    delete owner;
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(engine, nullptr);
}

// Under the sanitizer build this also shows that nothing leaks.
TEST(WindowCycles, CreatedShownSwitchedAndDestroyedAHundredTimes) {
    FakeHost host(96, 64);
    // Top-level windows are counted before the loop, and the count must be the same after every
    // deferred delete has run.
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    for (int i = 0; i < 100; ++i) {
        auto* window = new TfrmTesselator(nullptr, host.Callback());
        // The test builds the window itself, so it sets the global frmTesselator as well. Deletion
        // must reset it to null each round.
        frmTesselator = window;
        window->Show();
        for (int mode : {1, 2, 0, 2}) window->listMode->setCurrentRow(mode);
        window->OnClose = {};
        delete window;
        ASSERT_EQ(frmTesselator, nullptr);
        ASSERT_EQ(engine, nullptr);
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);  // no window left behind
}
