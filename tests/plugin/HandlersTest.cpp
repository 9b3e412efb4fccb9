// The middle kernel cell and its track bar, the resize options, the colour shapes, "UnPreview"
// and the progress display.
#include <stdexcept>

#include <QColorDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "WindowFixture.h"
#include "plugin/ColourPicking.h"
#include "plugin/ControlEvents.h"

// Each row first sets the track bar to 123, which no row expects, so a row where the track bar
// failed to follow the cell would show up as 123. The text then goes into cell 4. For example,
// "250" is past the track bar's maximum of 200, so the track bar reads 200 and the cell is
// rewritten to "200". The final two lines check the other direction: moving the track bar writes
// its value into the cell.
TEST_F(WindowTest, MiddleCellAndTrackBarFollowEachOther) {
    struct Row {
        const char* typed;
        const char* cellAfter;
        int trackAfter;
    };
    const Row rows[] = {
        {"250", "200", 200},               // past the maximum: the cell is rewritten
        {"35", "35", 35},    {"", "", 0},  // empty: the track bar goes to 0, the text stays
        {"1 2", "1 2", 0},                 // blanks between digits are no number
        {"  7", "7", 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        window->trackKernelMiddle->setValue(123);
        // Cell 4 is the middle one, because the kernel cells run row by row through a 3 by 3 grid.
        Cell(4)->setText(r.typed);
        EXPECT_EQ(CellText(4), r.cellAfter);
        EXPECT_EQ(window->trackKernelMiddle->value(), r.trackAfter);
    }
    window->trackKernelMiddle->setValue(35);
    EXPECT_EQ(CellText(4), "35");
}

// The middle cell is fed real key presses here rather than setText, so the clamping must also work
// while the user types. Show comes first so that the cell can take focus, and selectAll makes the
// typed text replace the starting "90".
TEST_F(WindowTest, TypingIntoTheMiddleCellKeepsTheTrackBarInStep) {
    Show();
    Cell(4)->setFocus();
    Cell(4)->selectAll();
    QTest::keyClicks(Cell(4), "250");
    EXPECT_EQ(CellText(4), "200");
    EXPECT_EQ(window->trackKernelMiddle->value(), 200);
}

// Moving the left thumb to -20 before ticking the range box shows that ticking it resets the
// thumbs to -50 and 50 and hides the centre thumb. The right thumb is moved to 10 before
// unticking, and unticking still resets the thumbs to -100 and 100 and shows the centre thumb
// again.
TEST_F(WindowTest, RandomInRangeTogglesTheCentreThumbAndResetsTheThumbs) {
    // The range box starts disabled, and "Resize tiles %" has to be ticked before the box will
    // react.
    window->chkSliceResize->setChecked(true);
    window->trackSliceResize->SetDProperty(TMultiSlider::ipPosLeft, -20);
    window->chkSliceResizeRange->setChecked(true);
    EXPECT_FALSE(window->trackSliceResize->ShowCenter());
    EXPECT_EQ(window->trackSliceResize->PosLeft(), -50);
    EXPECT_EQ(window->trackSliceResize->PosRight(), 50);
    window->trackSliceResize->SetDProperty(TMultiSlider::ipPosRight, 10);
    window->chkSliceResizeRange->setChecked(false);
    EXPECT_TRUE(window->trackSliceResize->ShowCenter());
    EXPECT_EQ(window->trackSliceResize->PosLeft(), -100);
    EXPECT_EQ(window->trackSliceResize->PosRight(), 100);
}

TEST_F(WindowTest, ResizeTilesEnablesRandomInRangeAndTheSlider) {
    // The loop runs for both states of the range box, which shows that enabling and disabling
    // follow only "Resize tiles %".
    for (bool range : {false, true}) {
        window->chkSliceResize->setChecked(true);
        window->chkSliceResizeRange->setChecked(range);
        EXPECT_TRUE(window->chkSliceResizeRange->isEnabled());
        EXPECT_TRUE(window->trackSliceResize->isEnabled());
        window->chkSliceResize->setChecked(false);
        EXPECT_FALSE(window->chkSliceResizeRange->isEnabled());
        EXPECT_FALSE(window->trackSliceResize->isEnabled());
    }
}

// The library colour holds the channels in reverse byte order. For example, 0xFF0A141E has red
// 0x0A, green 0x14 and blue 0x1E, and it becomes 0x1E140A. Alpha is dropped in the other rows, so
// 0x80FFFFFF gives clWhite.
TEST(ColourPicking, ArgbBecomesTheLibraryColour) {
    struct Row {
        uint32_t argb;
        TColor color;
    } rows[] = {
        {0x00000000u, clNone},   {0xFF000000u, clBlack}, {0xFF0A141Eu, 0x1E140A},
        {0x00102030u, 0x302010},  // alpha 0 with some colour keeps the colour
        {0x80FFFFFFu, clWhite},
    };
    // std::hex makes a failing row print its ARGB input in hex.
    for (const Row& r : rows) EXPECT_EQ(ArgbToColor(r.argb), r.color) << std::hex << r.argb;
}

class ColourShapeTest : public WindowTest {
protected:
    // Presses the shape with a mouse button while the dialog is answered as `accept` says with
    // `colour`; records whether the window stayed on top while the dialog ran.
    void PressAndAnswer(TShape* shape, Qt::MouseButton button, bool accept, QColor colour) {
        // The colour dialog runs modally inside mouseClick, so it is answered from a zero-delay
        // single-shot timer that fires within the dialog's own event loop. Without the timer,
        // mouseClick would not return.
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QColorDialog* dialog = window->colorDialog;
            dialogOpened = dialog->isVisible();
            openedWith = dialog->currentColor();
            // This counts as on top if either the form style or the Qt flag still says so. The
            // result is false only when the window has dropped both while the dialog is open.
            onTopWhileOpen = window->FormStyle() == fsStayOnTop ||
                             (window->windowFlags() & Qt::WindowStaysOnTopHint);
            dialog->setCurrentColor(colour);
            accept ? dialog->accept() : dialog->reject();
        });
        answer.start(0);
        QTest::mouseClick(shape, button, Qt::NoModifier, QPoint(5, 5));
    }
    bool dialogOpened = false;
    // This starts as true, so a test that expects false passes only if the timer callback really
    // ran.
    bool onTopWhileOpen = true;
    QColor openedWith;
};

// The first press accepts (10, 20, 30) on the fill shape, and the next two cancel on the border
// shape with other colours. The third opening still shows (10, 20, 30), so the dialog starts from
// the last accepted colour, whichever shape was pressed.
TEST_F(ColourShapeTest, DialogOpensWithTheColourItReturnedLast) {
    Show();
    PressAndAnswer(window->shpSliceColor, Qt::LeftButton, true, QColor(10, 20, 30));
    PressAndAnswer(window->shpSliceBorder, Qt::LeftButton, false, QColor(200, 0, 0));
    PressAndAnswer(window->shpSliceBorder, Qt::LeftButton, false, QColor(0, 200, 0));
    // Neither the cancelled pick nor the pressed shape's colour.
    EXPECT_EQ(openedWith, QColor(10, 20, 30));
}

TEST_F(ColourShapeTest, AnyButtonOpensTheDialogAndConfirmSetsTheColour) {
    Show();
    // A right click is enough to open the dialog. The accepted QColor(10, 20, 30) lands on the
    // shape as 0x1E140A, following ArgbToColor's byte order, and the other shape keeps its
    // clBlack.
    PressAndAnswer(window->shpSliceColor, Qt::RightButton, true, QColor(10, 20, 30));
    EXPECT_TRUE(dialogOpened);
    EXPECT_FALSE(onTopWhileOpen);
    EXPECT_EQ(window->shpSliceColor->BrushColor(), 0x1E140A);
    EXPECT_EQ(window->shpSliceBorder->BrushColor(), clBlack);
    EXPECT_EQ(window->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ColourShapeTest, CancelKeepsTheColourAndPutsTheWindowOnTopAgain) {
    Show();
    // The host's call log is cleared so that at the end it holds only what happened during the
    // pick. An empty log shows that restoring the on-top style does not trigger another show.
    host.ClearCalls();
    PressAndAnswer(window->shpSliceBorder, Qt::LeftButton, false, QColor(200, 0, 0));
    EXPECT_TRUE(dialogOpened);
    EXPECT_EQ(window->shpSliceBorder->BrushColor(), clBlack);
    EXPECT_EQ(window->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(host.Calls().empty());  // the style change is no new show
}

TEST_F(WindowTest, UnPreviewWithOneLayerDoesNothingAndDropsAPreview) {
    Show();
    // With only the picture layer present, UnPreview removes nothing.
    window->btnSliceUnPreview->click();
    EXPECT_EQ(window->enView->LayersCount(), 1);
    // This adds a second layer, which stands in for a preview for the next click to drop.
    window->enView->LayersAdd();
    window->btnSliceUnPreview->click();
    EXPECT_EQ(window->enView->LayersCount(), 1);
    // The preview went, not the picture below it.
    EXPECT_EQ(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
}

namespace {

// The filter counts paint events on the progress bar and returns false, so the bar still paints
// normally.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

TEST_F(WindowTest, ProgressShowsTheRoundedPercentageAndRepaintsAtOnce) {
    Show();
    // Events are processed before the filter is installed, so that paints left over from showing
    // the window are not counted.
    QApplication::processEvents();
    PaintCounter counter;
    window->progressPlug->installEventFilter(&counter);
    struct Row {
        int done, total, shown;
        bool repaints;
    };
    // The shown value is done * 100 / total, rounded. 12.5 becomes 12 and 37.5 becomes 38, so
    // exact halves go to the even neighbour, and 2 of 3 gives 66.7, which becomes 67. Rows where
    // done exceeds total, or where total is 0 or negative, show 0 and do not repaint.
    const Row rows[] = {
        {1, 8, 12, true},  {3, 8, 38, true},  {5, 4, 0, false}, {3, 8, 38, true},
        {7, 0, 0, false},  {8, 8, 100, true}, {0, 0, 0, false}, {4, 8, 50, true},
        {3, -1, 0, false}, {1, 3, 33, true},  {2, 3, 67, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.done << " of " << r.total);
        const int before = counter.paints;
        window->OnProgress(r.done, r.total);
        EXPECT_EQ(window->progressPlug->value(), r.shown);
        // No events are processed between rows, so a counted paint must have happened
        // synchronously inside OnProgress.
        EXPECT_EQ(counter.paints > before, r.repaints);
    }
}

// A handler runs from the host's event loop: what it throws must not reach the loop.
struct Thrower {
    void Throw(void*) { throw std::runtime_error("handler failed"); }
};

TEST(ControlEvents, AThrowingHandlerEndsOnlyItsOwnAction) {
    QPushButton button;
    Thrower thrower;
    // The member function is given as a template argument, and &thrower is the object it is called
    // on.
    LinkControlEvent(&button) = TNotifyEvent::Bind<&Thrower::Throw>(&thrower);
    // click() emits the signal synchronously into the handler, so the exception must be caught
    // inside the link for this expectation to hold.
    EXPECT_NO_THROW(button.click());
}
