// The preset lists of the two remap modes: each entry writes the parameter controls; the last
// entry of each list ("Custom kernel", "Custom") and no selection change nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>
#include <array>
#include <optional>

#include "plugin/RadioGroup.h"
#include "plugin/frmTesselatorU.h"

namespace {

struct KernelPreset {
    std::array<int, 9> cells;   // row-major, written cxMaskEdit1 .. cxMaskEdit9 in turn
    std::optional<int> middle;  // then written once more into the middle cell
};

// The middle cell takes digits only: the fill presets write it again with their middle value
// after the fill.
const KernelPreset kKernelPresets[] = {
    {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 90},                   // Glassy effect outside
    {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, 90},          // Glassy effect inside
    {{10, 10, 10, 10, 10, 10, 10, 10, 10}, 1},           // Dark cells
    {{-10, -10, -10, -10, -10, -10, -10, -10, -10}, 1},  // Light cells
    {{0, -1, 2, -1, 4, -1, 2, -1, 0}, std::nullopt},     // Soft diagonal smudge
    {{0, -5, 10, -5, 10, -5, 10, -5, 0}, std::nullopt},  // Hard diagonal smudge
    {{-10, 0, 10, 0, 0, 0, 10, 0, -10}, std::nullopt},   // Diagonal disorder
};

struct GradientPreset {
    double displacement;
    int boost;  // X and Y alike
    int repeat;
    int interpolation;
    int variation;
};

const GradientPreset kGradientPresets[] = {
    {0.4, 1, 4, 2, 0},    // Sharpen image
    {-0.4, 1, 4, 2, 0},   // Soften image
    {0.6, 40, 6, 1, 1},   // Pastel Haze
    {-0.1, 25, 8, 1, 2},  // Pastel Haze with heavy myopia
};

// The preset of the selected item, or null for the custom item and for no selection.
template <class Preset, size_t N>
const Preset* Selected(const Preset (&presets)[N], const QComboBox* combo) {
    const int item = combo->currentIndex();
    return item >= 0 && item < static_cast<int>(N) ? &presets[item] : nullptr;
}

}  // namespace

void TfrmTesselator::comboKernelPropertiesChange(void*) {
    const KernelPreset* preset = Selected(kKernelPresets, comboKernels);
    if (preset == nullptr) return;
    for (int i = 0; i < 9; ++i) kernelEdits[i]->setText(QString::number(preset->cells[i]));
    if (preset->middle) kernelEdits[4]->setText(QString::number(*preset->middle));
    comboC1Interpolation->setCurrentIndex(1);
    trackC1BoostX->setValue(1);
    trackC1BoostY->setValue(1);
    trackC1Repeater->setValue(1);
    chkC1RemapIntensity->setChecked(false);
}

void TfrmTesselator::comboLGradientTypePropertiesChange(void*) {
    const GradientPreset* preset = Selected(kGradientPresets, comboLGradientType);
    if (preset == nullptr) return;
    editLGradientAdd->setValue(preset->displacement);
    trackC1BoostX->setValue(preset->boost);
    trackC1BoostY->setValue(preset->boost);
    trackC1Repeater->setValue(preset->repeat);
    comboC1Interpolation->setCurrentIndex(preset->interpolation);
    SetRadioIndex(rgLGradientVariation, preset->variation);
    chkC1RemapIntensity->setChecked(true);
}
