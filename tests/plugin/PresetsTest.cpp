// The kernel and gradient preset lists: every entry, and the custom entries changing nothing.
#include <array>

#include "WindowFixture.h"
#include "plugin/RadioGroup.h"

namespace {

// One kernel preset as the combo lists it. The name must equal the combo text exactly, trailing
// space included. cells holds the nine cells in order, cell 1 first, and middleTrack equals the
// fifth cell in every row.
struct KernelRow {
    const char* name;
    std::array<const char*, 9> cells;
    int middleTrack;
};

// Rows are in combo order, so row i is checked against combo index i; the custom entry at index 7
// is not listed.
const KernelRow kKernelRows[] = {
    {"Glassy effect outside", {"1", "1", "1", "1", "90", "1", "1", "1", "1"}, 90},
    {"Glassy effect inside", {"-1", "-1", "-1", "-1", "90", "-1", "-1", "-1", "-1"}, 90},
    {"Dark cells ", {"10", "10", "10", "10", "1", "10", "10", "10", "10"}, 1},
    {"Light cells", {"-10", "-10", "-10", "-10", "1", "-10", "-10", "-10", "-10"}, 1},
    {"Soft diagonal smudge", {"0", "-1", "2", "-1", "4", "-1", "2", "-1", "0"}, 4},
    {"Hard diagonal smudge", {"0", "-5", "10", "-5", "10", "-5", "10", "-5", "0"}, 10},
    {"Diagonal disorder", {"-10", "0", "10", "0", "0", "0", "10", "0", "-10"}, 0},
};

// One gradient preset: the displacement goes to the gradient editor, boost goes to both boost
// sliders, and variation is the radio item index.
struct GradientRow {
    const char* name;
    double displacement;
    int boost, repeat, interpolation, variation;
};

// Rows are in combo order; the custom entry follows them at index 4.
const GradientRow kGradientRows[] = {
    {"Sharpen image", 0.4, 1, 4, 2, 0},
    {"Soften image", -0.4, 1, 4, 2, 0},
    {"Pastel Haze", 0.6, 40, 6, 1, 1},
    {"Pastel Haze with heavy myopia", -0.1, 25, 8, 1, 2},
};

}  // namespace

class PresetsTest : public WindowTest {
protected:
    // Shared parameters away from every preset's values.
    void Disturb() {
        window->trackC1Repeater->setValue(13);
        window->trackC1BoostX->setValue(77);
        window->trackC1BoostY->setValue(78);
        // Index 0, the unchecked box, 13 and 77/78 differ from what kernel presets write (1,
        // unchecked), so a value a preset skips shows up.
        window->comboC1Interpolation->setCurrentIndex(0);
        window->chkC1RemapIntensity->setChecked(false);
        // 0.9 differs from every gradient displacement, and kernel presets must leave it at 0.9.
        window->editLGradientAdd->setValue(0.9);
        SetRadioIndex(window->rgLGradientVariation, 0);
    }
    // Controls that no preset writes, held at their defaults: the full 0 to 255 range, both boxes
    // unchecked, the first input image, a 100 percent blend and 20 tiles across.
    void ExpectUntouchedControls() {
        EXPECT_EQ(window->trackC1Range->PosLeft(), 0);
        EXPECT_EQ(window->trackC1Range->PosRight(), 255);
        EXPECT_FALSE(window->chkC1RangeOutside->isChecked());
        EXPECT_FALSE(window->chkC1BlendRepeat->isChecked());
        EXPECT_EQ(window->comboC1InputImage->currentIndex(), 0);
        EXPECT_EQ(window->trackBlend->value(), 100);
        EXPECT_EQ(window->editSliceTilesX->value(), 20);
    }
};

TEST_F(PresetsTest, EveryKernelPresetWritesItsCellsAndResetsTheSharedParameters) {
    for (int i = 6; i >= 0; --i) {  // from the far end, so every row changes the selection
        const KernelRow& row = kKernelRows[i];
        SCOPED_TRACE(row.name);
        Disturb();
        // Checked on top of Disturb, so the kernel preset's reset of this box to unchecked is
        // visible.
        window->chkC1RemapIntensity->setChecked(true);
        window->comboKernels->setCurrentIndex(i);
        ASSERT_EQ(window->comboKernels->currentText(), row.name);
        for (int c = 0; c < 9; ++c) EXPECT_EQ(CellText(c), row.cells[c]) << "cell " << c + 1;
        EXPECT_EQ(window->trackKernelMiddle->value(), row.middleTrack);
        EXPECT_EQ(window->comboC1Interpolation->currentIndex(), 1);
        EXPECT_EQ(window->trackC1BoostX->value(), 1);
        EXPECT_EQ(window->trackC1BoostY->value(), 1);
        EXPECT_EQ(window->trackC1Repeater->value(), 1);
        EXPECT_FALSE(window->chkC1RemapIntensity->isChecked());
        EXPECT_DOUBLE_EQ(window->editLGradientAdd->value(), 0.9);
        ExpectUntouchedControls();
    }
}

TEST_F(PresetsTest, EveryGradientPresetWritesItsRow) {
    // The gradient presets are exercised with mode row 1 picked.
    SelectMode(1);
    for (int i = 3; i >= 0; --i) {
        const GradientRow& row = kGradientRows[i];
        SCOPED_TRACE(row.name);
        Disturb();
        // A kernel cell that the gradient presets must leave alone.
        Cell(0)->setText("5");
        window->comboLGradientType->setCurrentIndex(i);
        ASSERT_EQ(window->comboLGradientType->currentText(), row.name);
        EXPECT_DOUBLE_EQ(window->editLGradientAdd->value(), row.displacement);
        EXPECT_EQ(window->trackC1BoostX->value(), row.boost);
        EXPECT_EQ(window->trackC1BoostY->value(), row.boost);
        EXPECT_EQ(window->trackC1Repeater->value(), row.repeat);
        EXPECT_EQ(window->comboC1Interpolation->currentIndex(), row.interpolation);
        EXPECT_EQ(RadioIndex(window->rgLGradientVariation), row.variation);
        // Disturb unchecked the box, so every gradient preset turns it back on.
        EXPECT_TRUE(window->chkC1RemapIntensity->isChecked());
        EXPECT_EQ(CellText(0), "5");
        // QDoubleSpinBox clamps on setValue, so this confirms each preset displacement lies within
        // the editor's maximum and the value checked above is the preset's own.
        EXPECT_LE(std::abs(row.displacement), window->editLGradientAdd->maximum());
        ExpectUntouchedControls();
    }
}

TEST_F(PresetsTest, CustomEntriesAndNoSelectionChangeNothing) {
    // Index 5 is Hard diagonal smudge, whose middle cell and track are 10; both are checked again
    // after the custom and empty selections.
    window->comboKernels->setCurrentIndex(5);
    Disturb();
    Cell(1)->setText("3");
    window->comboKernels->setCurrentIndex(7);   // "Custom kernel"
    window->comboKernels->setCurrentIndex(-1);  // no selection
    EXPECT_EQ(CellText(1), "3");
    EXPECT_EQ(CellText(4), "10");
    EXPECT_EQ(window->trackKernelMiddle->value(), 10);
    EXPECT_EQ(window->trackC1Repeater->value(), 13);
    EXPECT_EQ(window->trackC1BoostX->value(), 77);

    // Neither the custom gradient entry nor an empty selection touches what Disturb left: 0.9,
    // boost Y 78 and the unchecked box.
    window->comboLGradientType->setCurrentIndex(4);  // "Custom"
    window->comboLGradientType->setCurrentIndex(-1);
    EXPECT_DOUBLE_EQ(window->editLGradientAdd->value(), 0.9);
    EXPECT_EQ(window->trackC1BoostY->value(), 78);
    EXPECT_FALSE(window->chkC1RemapIntensity->isChecked());
}
