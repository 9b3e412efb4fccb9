// Switching between the three modes: page, shared panel, view, window size and grid.
#include <QtTest/QTest>

#include "WindowFixture.h"
#include "plugin/RadioGroup.h"
#include "plugin/assistorGrid.h"

namespace {

// These numbers are the rows of listMode.
constexpr int kKernel = 0, kGradient = 1, kSlice = 2;

}  // namespace

// The remap modes keep the window at panMain's 298 pixels with AutoSize on. Slice mode turns
// AutoSize off and shows the 624-pixel view at x = 298, for a total of 922. Selecting slice twice
// in a row shows that reselecting changes nothing.
TEST_F(WindowTest, WidthFollowsTheModeThroughEverySwitch) {
    struct Step {
        int mode;
        int width;
        bool viewShown;
        // A pointer to member picks which sheet each step expects in pageParams.
        QWidget* TfrmTesselator::*page;
    };
    const Step steps[] = {
        {kKernel, 298, false, &TfrmTesselator::tabKernel},
        {kSlice, 298 + 624, true, &TfrmTesselator::tabSlicer},
        {kSlice, 298 + 624, true, &TfrmTesselator::tabSlicer},  // again: nothing changes
        {kGradient, 298, false, &TfrmTesselator::tabLGradient},
        {kSlice, 298 + 624, true, &TfrmTesselator::tabSlicer},
    };
    ASSERT_NE(window, nullptr);
    Show();
    for (const Step& s : steps) {
        SelectMode(s.mode);
        SCOPED_TRACE(s.mode);
        EXPECT_EQ(window->Width(), s.width);
        EXPECT_EQ(!window->enView->isHidden(), s.viewShown);
        EXPECT_EQ(window->AutoSize(), !s.viewShown);
        EXPECT_EQ(window->pageParams->currentWidget(), window->*s.page);
        EXPECT_EQ(window->panMain->geometry(), QRect(0, 0, 298, window->height()));
        if (s.viewShown) {
            EXPECT_EQ(window->enView->geometry(), QRect(298, 0, 624, window->height()));
        }
    }
}

// panC1 is moved onto the sheet of whichever remap mode is entered. Slice mode leaves it on the
// last one, gradient.
TEST_F(WindowTest, SharedPanelStaysWithTheRemapModeLastShown) {
    SelectMode(kGradient);
    EXPECT_EQ(window->panC1->parentWidget(), window->tabLGradient);
    SelectMode(kSlice);
    EXPECT_EQ(window->panC1->parentWidget(), window->tabLGradient);
    SelectMode(kKernel);
    EXPECT_EQ(window->panC1->parentWidget(), window->tabKernel);
}

// The first slice selection builds the grid from the tile spin boxes, 20 by 20 by default. Later
// selections reuse the same object, and switching modes asks the host for nothing.
TEST_F(WindowTest, FirstSliceSelectionCreatesTheGridAndLaterOnesKeepIt) {
    host.ClearCalls();
    SelectMode(kSlice);
    TAssistorGrid* first = window->grid;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tilesX, 20);
    EXPECT_EQ(first->tilesY, 20);
    SelectMode(kKernel);
    SelectMode(kSlice);
    EXPECT_EQ(window->grid, first);
    EXPECT_TRUE(host.Calls().empty());  // switching asks the host for nothing
}

// The grid takes its picture size from the image of the last show, divided by the tile counts set
// before slice mode is entered, here 4 by 2.
TEST_F(WindowTest, GridIsBuiltForTheImageOfTheLastShow) {
    Show();
    window->editSliceTilesX->setValue(4);
    window->editSliceTilesY->setValue(2);
    SelectMode(kSlice);
    ASSERT_NE(window->grid, nullptr);
    EXPECT_EQ(window->grid->picture, PictureSizeOf(host.Record(hcGetImage)));
    EXPECT_EQ(window->grid->cellW, kWidth / 4.0);
    EXPECT_EQ(window->grid->cellH, kHeight / 2.0);
    EXPECT_EQ(window->enView->ObjectsCount(), 3 + 1);
}

// Entering kernel mode again, even by picking the row that is already selected, reapplies the
// selected kernel preset. That resets the cells to 1 and 90 and the shared controls to 1, 1,
// "Linear" and unticked.
TEST_F(WindowTest, EnteringARemapModeAppliesItsSelectedPresetAgain) {
    SelectMode(kKernel);
    Cell(0)->setText("7");
    window->trackC1Repeater->setValue(9);
    window->trackC1BoostX->setValue(50);
    window->comboC1Interpolation->setCurrentIndex(2);
    window->chkC1RemapIntensity->setChecked(true);
    SelectMode(kKernel);  // a click on the selected item
    EXPECT_EQ(CellText(0), "1");
    EXPECT_EQ(CellText(4), "90");
    EXPECT_EQ(window->trackC1Repeater->value(), 1);
    EXPECT_EQ(window->trackC1BoostX->value(), 1);
    EXPECT_EQ(window->comboC1Interpolation->currentIndex(), 1);
    EXPECT_FALSE(window->chkC1RemapIntensity->isChecked());

    // With "Custom kernel" and "Custom" selected, entering a mode changes nothing, so the edited
    // values survive switching back and forth.
    window->comboKernels->setCurrentIndex(7);  // "Custom kernel"
    Cell(0)->setText("7");
    window->trackC1Repeater->setValue(9);
    SelectMode(kGradient);
    window->comboLGradientType->setCurrentIndex(4);  // "Custom"
    window->trackC1Repeater->setValue(9);
    window->editLGradientAdd->setValue(0.25);
    SelectMode(kKernel);
    SelectMode(kGradient);
    EXPECT_EQ(CellText(0), "7");
    EXPECT_EQ(window->trackC1Repeater->value(), 9);
    EXPECT_DOUBLE_EQ(window->editLGradientAdd->value(), 0.25);
}

// Each mode entry reapplies its own preset to the shared panC1 controls. "Dark cells " puts them
// back to 1 and sets the cells to 10 and 1, and "Pastel Haze" brings back boosts of 40, repeat 6,
// "Linear", the intensity remap, 0.6 and the second variation.
TEST_F(WindowTest, PastelHazeAndDarkCellsRoundTrip) {
    window->comboKernels->setCurrentIndex(2);  // "Dark cells "
    SelectMode(kGradient);
    window->comboLGradientType->setCurrentIndex(2);  // "Pastel Haze"
    EXPECT_EQ(window->trackC1BoostX->value(), 40);
    SelectMode(kKernel);
    EXPECT_EQ(window->trackC1BoostX->value(), 1);
    EXPECT_EQ(window->trackC1BoostY->value(), 1);
    EXPECT_EQ(window->trackC1Repeater->value(), 1);
    EXPECT_FALSE(window->chkC1RemapIntensity->isChecked());
    EXPECT_EQ(CellText(0), "10");
    EXPECT_EQ(CellText(4), "1");
    SelectMode(kGradient);
    EXPECT_EQ(window->trackC1BoostX->value(), 40);
    EXPECT_EQ(window->trackC1BoostY->value(), 40);
    EXPECT_EQ(window->trackC1Repeater->value(), 6);
    EXPECT_EQ(window->comboC1Interpolation->currentIndex(), 1);
    EXPECT_TRUE(window->chkC1RemapIntensity->isChecked());
    EXPECT_DOUBLE_EQ(window->editLGradientAdd->value(), 0.6);
    EXPECT_EQ(RadioIndex(window->rgLGradientVariation), 1);
}

// Real mouse clicks land on row centres. A click on the already selected row must reapply its
// preset. Entering gradient mode applies its selected preset, whose repeat value is 4.
TEST_F(WindowTest, MouseClicksOnTheModeList) {
    Show();
    QListWidget* list = window->listMode;
    auto click = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    Cell(0)->setText("7");
    click(kKernel);  // the selected item: its preset again
    EXPECT_EQ(CellText(0), "1");
    click(kSlice);
    EXPECT_EQ(window->Width(), 298 + 624);
    EXPECT_EQ(window->pageParams->currentWidget(), window->tabSlicer);
    click(kGradient);
    EXPECT_EQ(window->Width(), 298);
    EXPECT_EQ(window->trackC1Repeater->value(), 4);
}
