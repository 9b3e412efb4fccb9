/*
 * Drives the tool window from its outside for the fuzzers. ValueControls gathers the named
 * value-holding widgets under ToolWindow(), sorted by name, and SetValue gives one of them an
 * input-drawn value according to its widget kind. Click and ClickMode press a named button or a
 * mode list item. ReadRemapSettings reads the mode from listMode and, for modes 0 and 1, copies
 * every remap control into locals and returns a lambda that writes them into a TTesselate. The
 * reading goes through Named, so it reports to FuzzFail any remap control that the window lacks.
 */
#include "fuzz/ToolWindowDriver.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QtTest/QTest>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "controls/MultiSlider.h"
#include "engine/Tesselate.h"
#include "fuzz/FuzzSupport.h"
#include "plugin/ControlValues.h"
#include "plugin/RadioGroup.h"
#include "tests/module/ModuleHost.h"

namespace {

// The window's own controls that hold a value: named by the window, not by Qt's inner parts.
std::vector<QWidget*> ValueControls(QWidget& window) {
    std::vector<QWidget*> controls;
    // findChildren searches recursively, so widgets nested in pages, panels and group boxes are
    // included too.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // A group box counts only when it holds a QButtonGroup, the kind of radio group that
        // SetRadioIndex is given in SetValue.
        const bool radioGroup = qobject_cast<QGroupBox*>(widget) != nullptr &&
                                widget->findChild<QButtonGroup*>() != nullptr;
        if (dynamic_cast<TMultiSlider*>(widget) != nullptr || radioGroup ||
            qobject_cast<QAbstractSlider*>(widget) != nullptr ||
            qobject_cast<QComboBox*>(widget) != nullptr ||
            qobject_cast<QCheckBox*>(widget) != nullptr ||
            qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
            qobject_cast<QLineEdit*>(widget) != nullptr) {
            controls.push_back(widget);
        }
    }
    // By name: an input picks the same control whichever page holds the shared panel.
    std::sort(controls.begin(), controls.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    return controls;
}

// A whole value of a control: its lowest values often (a few tiles fit a small picture), any in
// its range, and now and then any integer at all.
int WholeValue(FuzzedDataProvider& in, int lo, int hi) {
    // Half the draws take one of the sixteen lowest values, capped at hi; with lo 2 and hi 999
    // that is 2..17.
    if (in.ConsumeBool()) return std::min(hi, lo + in.ConsumeIntegralInRange(0, 15));
    return Wild(in, lo, hi);
}

// What a user may type into a kernel cell (the cell's mask keeps what it takes).
std::string CellText(FuzzedDataProvider& in) {
    static constexpr char kKeys[] = " +-0123456789";
    std::string text(in.ConsumeIntegralInRange<size_t>(0, 5), ' ');
    // sizeof kKeys counts the terminating NUL: 13 characters plus NUL give 14, so indices run
    // 0..12 and the NUL is never picked. The text is 0..5 characters long, so an empty cell can be
    // drawn.
    for (char& key : text) key = kKeys[in.ConsumeIntegralInRange<size_t>(0, sizeof kKeys - 2)];
    return text;
}

// Three thumbs in order within the slider's limits.
void SetThumbs(TMultiSlider& slider, FuzzedDataProvider& in) {
    const double min = slider.GetDProperty(TMultiSlider::ipPosMin);
    const double max = slider.GetDProperty(TMultiSlider::ipPosMax);
    std::array<double, 3> thumbs{};
    // FuzzedDataProvider aborts when min exceeds max, so this relies on the slider reporting its
    // limits in order.
    for (double& thumb : thumbs) thumb = in.ConsumeFloatingPointInRange(min, max);
    std::sort(thumbs.begin(), thumbs.end());
    // After the sort the outer thumbs are written first and the centre last, once both outer
    // thumbs already hold their new values.
    slider.SetDProperty(TMultiSlider::ipPosLeft, thumbs[0]);
    slider.SetDProperty(TMultiSlider::ipPosRight, thumbs[2]);
    slider.SetDProperty(TMultiSlider::ipPosCenter, thumbs[1]);
}

void SetValue(QWidget& control, FuzzedDataProvider& in) {
    if (auto* slider = dynamic_cast<TMultiSlider*>(&control)) {
        SetThumbs(*slider, in);
    } else if (auto* track = qobject_cast<QAbstractSlider*>(&control)) {
        track->setValue(WholeValue(in, track->minimum(), track->maximum()));
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setCurrentIndex(Wild(in, 0, combo->count() - 1));
    } else if (auto* check = qobject_cast<QCheckBox*>(&control)) {
        check->setChecked(in.ConsumeBool());
    } else if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        // QSpinBox is tested before QDoubleSpinBox. Any other QAbstractSpinBox that ValueControls
        // collects matches no branch and is left unchanged.
        spin->setValue(WholeValue(in, spin->minimum(), spin->maximum()));
    } else if (auto* floatSpin = qobject_cast<QDoubleSpinBox*>(&control)) {
        // Beyond the range, but finite as every number a user can type.
        const bool inRange = in.ConsumeIntegralInRange(0, 7) != 0;
        floatSpin->setValue(
            inRange ? in.ConsumeFloatingPointInRange(floatSpin->minimum(), floatSpin->maximum())
                    : in.ConsumeFloatingPointInRange(-1e6, 1e6));
    } else if (auto* cell = qobject_cast<QLineEdit*>(&control)) {
        cell->setText(QString::fromStdString(CellText(in)));
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        SetRadioIndex(group, Wild(in, 0, 2));
    }
}

// A kernel cell's number, blanks around it ignored; any other text counts as 1.
float CellValue(const QLineEdit& cell) {
    bool isNumber = false;
    // displayText is trimmed and then parsed. Empty text, a lone sign or anything else toFloat
    // rejects reads as 1; for example " -12 " reads as -12 and "+" reads as 1.
    const float value = cell.displayText().trimmed().toFloat(&isNumber);
    return isNumber ? value : 1.0f;
}

template <class T>
T& Named(const char* name) {
    T* control = Control<T>(name);
    // A missing control is reported through FuzzFail with its name and this file and line.
    if (control == nullptr) FuzzFail(__FILE__, __LINE__, name);
    return *control;
}

// These readers go through Named, so a control missing from the window is reported rather than
// read.
int Position(const char* name) { return Named<QAbstractSlider>(name).value(); }
int Item(const char* name) { return Named<QComboBox>(name).currentIndex(); }
bool Checked(const char* name) { return Named<QCheckBox>(name).isChecked(); }

}  // namespace

void SetAnyControl(FuzzedDataProvider& in) {
    QWidget* window = ToolWindow();
    // Without a window, or without any value control, nothing is set and no input is consumed.
    if (window == nullptr) return;
    const std::vector<QWidget*> controls = ValueControls(*window);
    if (controls.empty()) return;
    SetValue(*controls[in.ConsumeIntegralInRange<size_t>(0, controls.size() - 1)], in);
}

void Click(const char* name) {
    // Unlike Named, a button that is not there is skipped without a report.
    if (auto* button = Control<QAbstractButton>(name)) button->click();
}

void ClickMode(int item) {
    auto* list = Control<QListWidget>("listMode");
    // The item index comes from the caller, so an absent list or an index outside it does nothing
    // and consumes no input.
    if (list == nullptr || item < 0 || item >= list->count()) return;
    const QRect place = list->visualItemRect(list->item(item));
    // A real mouse click at the item's centre goes through Qt's event path, as a user's click
    // would, rather than setting the row directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

RemapReading ReadRemapSettings() {
    RemapReading reading;
    // currentRow is -1 when no row is current. Any mode other than 0 or 1 returns with settings
    // left default-constructed.
    reading.mode = Named<QListWidget>("listMode").currentRow();
    if (reading.mode != 0 && reading.mode != 1) return reading;
    std::array<float, 9> kernel{};
    for (size_t i = 0; i < kernel.size(); ++i) {
        const std::string name = "cxMaskEdit" + std::to_string(i + 1);
        // Cell i + 1 fills kernel[i]: cxMaskEdit1 gives kernel[0] and cxMaskEdit9 gives kernel[8].
        kernel[i] = CellValue(Named<QLineEdit>(name.c_str()));
    }
    // A dynamic_cast to a reference throws std::bad_cast if trackC1Range is not a TMultiSlider.
    const auto& range = dynamic_cast<TMultiSlider&>(Named<QWidget>("trackC1Range"));
    const bool gradient = reading.mode == 1;
    const float displacement =
        static_cast<float>(Named<QDoubleSpinBox>("editLGradientAdd").value());
    // The radio index sets two flags: useNGV for any index but 0, and oneMinusNGV only for index
    // 2.
    const int variation = RadioIndex(&Named<QGroupBox>("rgLGradientVariation"));
    const int repeat = Position("trackC1Repeater");
    const auto rangeMin = static_cast<uint8_t>(Thumb(&range, TMultiSlider::ipPosLeft));
    const auto rangeMax = static_cast<uint8_t>(Thumb(&range, TMultiSlider::ipPosRight));
    const bool rangeOutside = Checked("chkC1RangeOutside");
    const bool remapIntensity = Checked("chkC1RemapIntensity");
    const int interpolation = Item("comboC1Interpolation");
    const auto boostX = static_cast<float>(Position("trackC1BoostX"));
    const auto boostY = static_cast<float>(Position("trackC1BoostY"));
    const int source = Item("comboC1InputImage");
    const bool blendEachStep = Checked("chkC1BlendRepeat");
    const int32_t blendAlpha = PercentToAlpha(Position("trackBlend"));
    const int blendMode = Item("comboBlend");
    // Every value is captured by copy ([=]), so the lambda stands for the window as it was when
    // read, even if the controls change afterwards. Each call binds displaceCallback to the engine
    // it is given, so one reading can set up several engines.
    reading.settings = [=](TTesselate& e) {
        if (gradient) {
            // In the gradient mode the kernel is not written, so e.kernel keeps whatever the
            // engine already held.
            e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e);
            e.displacement = displacement;
            e.useNGV = variation != 0;
            e.oneMinusNGV = variation == 2;
        } else {
            std::copy(kernel.begin(), kernel.end(), e.kernel);
            e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&e);
        }
        e.repeat = repeat;
        e.rangeMin = rangeMin;
        e.rangeMax = rangeMax;
        e.rangeOutside = rangeOutside;
        e.remapIntensity = remapIntensity;
        e.interpolation = interpolation;
        e.boostX = boostX;
        e.boostY = boostY;
        // The combo indices are cast to the engine's enum types without any range check.
        e.intensitySource = static_cast<decltype(e.intensitySource)>(source);
        e.blendEachStep = blendEachStep;
        e.blendAlpha = blendAlpha;
        e.blendMode = static_cast<decltype(e.blendMode)>(blendMode);
    };
    return reading;
}
