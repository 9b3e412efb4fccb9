#include "plugin/WindowLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <span>
#include <type_traits>

#include "controls/MultiSlider.h"
#include "plugin/ControlEvents.h"
#include "plugin/frmTesselatorU.h"
#include "vcl/Graphics.h"
#include "view/ImageEnVect.h"

namespace {

enum class Kind {
    Panel,      // TPanel
    Group,      // group box; without a caption a plain panel
    List,       // list box
    Pages,      // page control with hidden tabs
    Sheet,      // one page of it
    Text,       // static text or label
    Combo,      // fixed-list combo box
    Mask,       // mask edit; the text column holds the entry mask
    Spin,       // integer spin edit
    FloatSpin,  // float spin edit
    Track,      // track bar with ticks, beside it its value
    Check,      // check box
    Radio,      // radio group
    Button,
    Shape,
    Range,  // range slider
    Progress,
    View,
    ColorDialog,
};

using Binder = void (*)(TfrmTesselator&, QWidget*);
using Items = std::span<const char* const>;

struct ControlSpec {
    const char* name;
    Binder field;  // stores the control in the window's field of its name
    Kind kind;
    const char* parent;  // empty: the window
    const char* text = "";
    Items items = {};
    double min = 0, max = 0, step = 0;  // step: the tick step of a track bar
    double start = 0;                   // value, item index, checked; range: left thumb
    double end = 0;                     // range: right thumb
    bool centre = false;                // range: the centre thumb shows
    bool beside = false;                // on the row of the control before it
    bool bottom = false;                // at the bottom of its parent
    int width = 0, height = 0;
    TColor color = clNone;  // edit or shape colour
    Binder wire = nullptr;  // attaches the event handler
};

template <auto Field>
void Store(TfrmTesselator& form, QWidget* control) {
    using Pointer = std::remove_reference_t<decltype(form.*Field)>;
    form.*Field = dynamic_cast<Pointer>(control);
    Q_ASSERT(form.*Field != nullptr);
}

template <auto Handler>
void OnChange(TfrmTesselator& form, QWidget* control) {
    LinkControlEvent(control) = TNotifyEvent::Bind<Handler>(&form);
}

template <auto Handler>
void OnMouseDown(TfrmTesselator& form, QWidget* control) {
    static_cast<TShape*>(control)->OnMouseDown = TMouseEvent::Bind<Handler>(&form);
}

#define NAMED(f, k, p) .name = #f, .field = &Store<&TfrmTesselator::f>, .kind = Kind::k, .parent = p
#define ON(handler) &OnChange<&TfrmTesselator::handler>

constexpr const char* kModes[] = {"Kernel based remapper", "Local gradient warping",
                                  "Grid slice -  move and resize"};
constexpr const char* kKernels[] = {
    "Glassy effect outside", "Glassy effect inside", "Dark cells ",       "Light cells",
    "Soft diagonal smudge",  "Hard diagonal smudge", "Diagonal disorder", "Custom kernel"};
constexpr const char* kInputImages[] = {"Input image", "Background tile", "Mask", "Contour"};
constexpr const char* kInterpolations[] = {"Nearest neighbour", "Linear", "Cubic"};
constexpr const char* kGradients[] = {"Sharpen image", "Soften image", "Pastel Haze",
                                      "Pastel Haze with heavy myopia", "Custom"};
constexpr const char* kVariations[] = {
    "Fixed value only", "Multiply with normalized gradient value (NGV)", "Multiply with 1.0 - NGV"};

// Up to four places, each a digit or a sign; unfilled places read as blanks.
constexpr const char* kOuterCellMask = "####; ";
// Up to three digits; unfilled places read as blanks.
constexpr const char* kMiddleCellMask = "000; ";
constexpr int kCellWidth = 49;

// The designed values. Lists that the constructor fills from the name tables start empty, and
// values that the constructor sets start as designed (the middle track bar at 20, the range
// sliders at 50..200 and -50..50).
const ControlSpec kControls[] = {
    {NAMED(panMain, Panel, ""), .width = kLeftColumnWidth},
    {NAMED(gbxTop, Group, "panMain"), .text = "Tesselating mode", .height = 81},
    {NAMED(listMode, List, "gbxTop"), .items = kModes, .wire = ON(listModeClick)},
    {NAMED(pageParams, Pages, "panMain")},
    {NAMED(tabKernel, Sheet, "pageParams")},
    {NAMED(tabSlicer, Sheet, "pageParams")},
    {NAMED(tabLGradient, Sheet, "pageParams")},

    {NAMED(StaticText1, Text, "tabKernel"), .text = "Tesselation kernel "},
    {NAMED(comboKernels, Combo, "tabKernel"), .items = kKernels,
     .wire = ON(comboKernelPropertiesChange)},
    {NAMED(panKernel, Group, "tabKernel")},
    {NAMED(cxMaskEdit1, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit2, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit3, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit4, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit5, Mask, "panKernel"), .text = kMiddleCellMask, .beside = true,
     .width = kCellWidth, .color = clMoneyGreen, .wire = ON(cxMaskEdit5PropertiesChange)},
    {NAMED(cxMaskEdit6, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit7, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit8, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit9, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(StaticText2, Text, "panKernel"), .text = "Middle element value"},
    {NAMED(trackKernelMiddle, Track, "panKernel"), .min = 0, .max = 200, .step = 10, .start = 20,
     .wire = ON(trackKernelMiddlePropertiesChange)},

    {NAMED(panC1, Group, "tabKernel"), .bottom = true},
    {NAMED(StaticText13, Text, "panC1"), .text = "Repeat"},
    {NAMED(trackC1Repeater, Track, "panC1"), .min = 1, .max = 20, .step = 2, .start = 1},
    {NAMED(chkC1RemapIntensity, Check, "panC1"), .text = "Remap intensity image after each step"},
    {NAMED(chkC1BlendRepeat, Check, "panC1"), .text = "Blend on each step "},
    {NAMED(StaticText3, Text, "panC1"), .text = "X booster"},
    {NAMED(trackC1BoostX, Track, "panC1"), .min = 1, .max = 200, .step = 10, .start = 1},
    {NAMED(StaticText4, Text, "panC1"), .text = "Y booster"},
    {NAMED(trackC1BoostY, Track, "panC1"), .min = 1, .max = 200, .step = 10, .start = 1},
    {NAMED(StaticText8, Text, "panC1"), .text = "Use intensity from"},
    {NAMED(comboC1InputImage, Combo, "panC1"), .items = kInputImages},
    {NAMED(StaticText9, Text, "panC1"), .text = "Interpolation"},
    {NAMED(comboC1Interpolation, Combo, "panC1"), .items = kInterpolations, .start = 1},
    {NAMED(trackC1Range, Range, "panC1"), .min = 0, .max = 255, .step = 20, .start = 50, .end = 200,
     .width = 283, .height = 40},
    {NAMED(chkC1RangeOutside, Check, "panC1"), .text = "Range outside (red area)"},

    {NAMED(StaticText14, Text, "tabLGradient"), .text = "Predefined"},
    {NAMED(comboLGradientType, Combo, "tabLGradient"), .items = kGradients,
     .wire = ON(comboLGradientTypePropertiesChange)},
    {NAMED(StaticText10, Text, "tabLGradient"), .text = "Displacement value"},
    {NAMED(editLGradientAdd, FloatSpin, "tabLGradient"), .min = -0.99999, .max = 0.99999,
     .step = 0.1, .start = 0.4},
    {NAMED(rgLGradientVariation, Radio, "tabLGradient"), .text = "Displacement variation",
     .items = kVariations},

    {NAMED(StaticText5, Text, "tabSlicer"), .text = "Tiles X"},
    {NAMED(editSliceTilesX, Spin, "tabSlicer"), .min = 2, .max = 999, .start = 20,
     .wire = ON(editSliceTilesPropertiesChange)},
    {NAMED(StaticText6, Text, "tabSlicer"), .text = "Tiles Y"},
    {NAMED(editSliceTilesY, Spin, "tabSlicer"), .min = 2, .max = 999, .start = 20,
     .wire = ON(editSliceTilesPropertiesChange)},
    {NAMED(StaticText11, Text, "tabSlicer"), .text = "Gap size"},
    {NAMED(trackSliceGap, Track, "tabSlicer"), .min = -40, .max = 40, .step = 6, .start = 2},
    {NAMED(StaticText12, Text, "tabSlicer"), .text = "Random XY"},
    {NAMED(trackSliceRandomXY, Track, "tabSlicer"), .min = 0, .max = 20, .step = 2, .start = 1},
    {NAMED(chkSliceResize, Check, "tabSlicer"), .text = "Resize tiles %",
     .wire = ON(chkSliceResizePropertiesChange)},
    {NAMED(chkSliceResizeRange, Check, "tabSlicer"), .text = "Random in range",
     .wire = ON(chkSliceResizeRangePropertiesChange)},
    {NAMED(trackSliceResize, Range, "tabSlicer"), .min = -100, .max = 100, .step = 20, .start = -50,
     .end = 50, .width = 260, .height = 40},
    {NAMED(chkSliceColor, Check, "tabSlicer"), .text = "Fill gaps with color"},
    {NAMED(shpSliceColor, Shape, "tabSlicer"), .beside = true, .width = 99, .height = 25,
     .color = clWhite, .wire = &OnMouseDown<&TfrmTesselator::shpColorMouseDown>},
    {NAMED(chkSliceBorder, Check, "tabSlicer"), .text = "Draw tile border"},
    {NAMED(shpSliceBorder, Shape, "tabSlicer"), .beside = true, .width = 99, .height = 25,
     .color = clBlack, .wire = &OnMouseDown<&TfrmTesselator::shpColorMouseDown>},
    {NAMED(StaticText15, Text, "tabSlicer"), .text = "Pen size"},
    {NAMED(editSliceBorderSize, Spin, "tabSlicer"), .min = 1, .max = 20, .start = 2},
    {NAMED(Label1, Text, "tabSlicer"), .text = "Resample filter"},
    {NAMED(comboSliceResample, Combo, "tabSlicer"), .start = -1},
    {NAMED(Label2, Text, "tabSlicer"), .text = "Blending mode "},
    {NAMED(comboSliceBlend, Combo, "tabSlicer"), .start = -1},
    {NAMED(StaticText16, Text, "tabSlicer"), .text = "Blend %"},
    {NAMED(trackSliceBlend, Track, "tabSlicer"), .min = 10, .max = 100, .step = 10, .start = 100},
    {NAMED(btnSliceUnPreview, Button, "tabSlicer"), .text = "UnPreview",
     .wire = ON(btnSliceUnPreviewClick)},
    {NAMED(btnSlicePreview, Button, "tabSlicer"), .text = "Preview", .beside = true,
     .wire = ON(btnSlicePreviewClick)},

    {NAMED(panApply, Panel, "panMain")},
    {NAMED(progressPlug, Progress, "panApply"), .min = 0, .max = 100, .height = 17},
    {NAMED(Label3, Text, "panApply"), .text = "Blending mode "},
    {NAMED(comboBlend, Combo, "panApply"), .start = -1},
    {NAMED(StaticText7, Text, "panApply"), .text = "Blend out/in %"},
    {NAMED(trackBlend, Track, "panApply"), .min = 10, .max = 100, .step = 10, .start = 100},
    {NAMED(btnApply, Button, "panApply"), .text = "Run", .wire = ON(btnApplyClick)},
    {NAMED(btnUndo, Button, "panApply"), .text = "Undo", .beside = true, .wire = ON(btnUndoClick)},

    {NAMED(enView, View, "")},
    {NAMED(colorDialog, ColorDialog, "")},
};

#undef NAMED
#undef ON

QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToRgb(color)); }

// "0.#####": up to five decimals, trailing zeros dropped.
class TFloatSpinEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', decimals());
        const QChar point = locale().decimalPoint().front();
        if (text.contains(point)) {
            while (text.endsWith('0')) text.chop(1);
            if (text.endsWith(point)) text.chop(1);
        }
        return text;
    }
};

// A track bar with its current value shown beside it; the slider carries the control's name.
QWidget* MakeTrackRow(const ControlSpec& spec, QWidget* parent, QSlider*& slider) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, row);
    slider->setRange(static_cast<int>(spec.min), static_cast<int>(spec.max));
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(static_cast<int>(spec.step));
    slider->setPageStep(static_cast<int>(spec.step));
    slider->setValue(static_cast<int>(spec.start));
    auto* value = new QLabel(QString::number(slider->value()), row);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("-000"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, value,
                     [value](int v) { value->setText(QString::number(v)); });
    layout->addWidget(slider, 1);
    layout->addWidget(value);
    return row;
}

QWidget* MakeRadioGroup(const ControlSpec& spec, QWidget* parent) {
    auto* box = new QGroupBox(spec.text, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);  // the longest text needs nearly the whole column
    auto* buttons = new QButtonGroup(box);
    for (int i = 0; i < static_cast<int>(spec.items.size()); ++i) {
        auto* button = new QRadioButton(spec.items[i], box);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    buttons->button(static_cast<int>(spec.start))->setChecked(true);
    return box;
}

void SetUpRange(TMultiSlider* slider, const ControlSpec& spec) {
    slider->SetDProperty(TMultiSlider::ipPosMin, spec.min);
    slider->SetDProperty(TMultiSlider::ipPosMax, spec.max);
    slider->SetDProperty(TMultiSlider::ipPosLeft, spec.start);
    slider->SetDProperty(TMultiSlider::ipPosRight, spec.end);
    slider->SetDProperty(TMultiSlider::ipPosCenter, (spec.min + spec.max) / 2);
    slider->SetBProperty(TMultiSlider::ipShowCenter, spec.centre);
    slider->SetBProperty(TMultiSlider::ipIntegerValues, true);
    slider->SetBProperty(TMultiSlider::ipShowLabels, true);
    slider->SetBProperty(TMultiSlider::ipShowSliderLabels, true);
    slider->SetBProperty(TMultiSlider::ipCtl3D, false);
    slider->SetDProperty(TMultiSlider::ipFrequency, spec.step);
    slider->SetCProperty(TMultiSlider::ipColor, clRed);
    slider->SetCProperty(TMultiSlider::ipRangeColor, clHighlight);
    slider->SetCProperty(TMultiSlider::ipRangeColor2, clHighlight);
    slider->SetCProperty(TMultiSlider::ipVisualMinMaxColor, clYellow);
    slider->setFocusPolicy(Qt::StrongFocus);  // a tab stop
}

// The control itself, and in `placed` what goes into the parent's layout.
QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, QWidget*& placed) {
    QWidget* control = nullptr;
    switch (spec.kind) {
    case Kind::Panel: {
        auto* panel = new TPanel(parent);
        panel->setFrameShape(*spec.parent ? QFrame::Box : QFrame::NoFrame);
        control = panel;
        break;
    }
    case Kind::Group: {
        auto* group = new QGroupBox(spec.text, parent);
        group->setFlat(*spec.text == '\0');  // shown as a plain panel
        control = group;
        break;
    }
    case Kind::List: {
        auto* list = new QListWidget(parent);
        for (const char* item : spec.items) list->addItem(item);
        list->setCurrentRow(static_cast<int>(spec.start));
        control = list;
        break;
    }
    case Kind::Pages: control = new QStackedWidget(parent); break;
    case Kind::Sheet: control = new QWidget(parent); break;
    case Kind::Text: control = new QLabel(spec.text, parent); break;
    case Kind::Combo: {
        auto* combo = new QComboBox(parent);
        for (const char* item : spec.items) combo->addItem(item);
        combo->setCurrentIndex(static_cast<int>(spec.start));
        control = combo;
        break;
    }
    case Kind::Mask: {
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(spec.text);
        if (spec.color != clNone) {
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, ToQColor(spec.color));
            edit->setPalette(p);
        }
        control = edit;
        break;
    }
    case Kind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(static_cast<int>(spec.min), static_cast<int>(spec.max));
        spin->setValue(static_cast<int>(spec.start));
        control = spin;
        break;
    }
    case Kind::FloatSpin: {
        auto* spin = new TFloatSpinEdit(parent);
        spin->setDecimals(5);
        spin->setRange(spec.min, spec.max);
        spin->setSingleStep(spec.step);
        spin->setValue(spec.start);
        control = spin;
        break;
    }
    case Kind::Track: {
        QSlider* slider = nullptr;
        placed = MakeTrackRow(spec, parent, slider);
        control = slider;
        break;
    }
    case Kind::Check: control = new QCheckBox(spec.text, parent); break;
    case Kind::Radio: control = MakeRadioGroup(spec, parent); break;
    case Kind::Button: control = new QPushButton(spec.text, parent); break;
    case Kind::Shape: {
        auto* shape = new TShape(parent);
        shape->SetBrushColor(spec.color);
        control = shape;
        break;
    }
    case Kind::Range: {
        auto* slider = new TMultiSlider(parent);
        SetUpRange(slider, spec);
        control = slider;
        break;
    }
    case Kind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(static_cast<int>(spec.min), static_cast<int>(spec.max));
        bar->setValue(0);
        bar->setFormat("%p%");
        control = bar;
        break;
    }
    case Kind::View: {
        auto* view = new TImageEnVect(parent);
        QPalette p = view->palette();
        p.setColor(QPalette::Window, ToQColor(clBtnFace));
        view->setPalette(p);
        view->setAutoFillBackground(true);
        control = view;
        break;
    }
    case Kind::ColorDialog: {
        auto* dialog = new QColorDialog(parent);
        dialog->setOptions(QColorDialog::DontUseNativeDialog);
        control = dialog;
        break;
    }
    }
    if (placed == nullptr) placed = control;
    if (spec.width > 0) control->setFixedWidth(spec.width);
    if (spec.height > 0) control->setFixedHeight(spec.height);
    return control;
}

bool HasStretch(const QLayout* column) {
    for (int i = 0; i < column->count(); ++i)
        if (column->itemAt(i)->spacerItem() != nullptr) return true;
    return false;
}

// Below the controls before it, beside the one before it on the same row, or at the bottom.
void Place(TfrmTesselator& form, QWidget* parent, QWidget* placed, bool beside, bool bottom) {
    if (auto* pages = qobject_cast<QStackedWidget*>(parent)) {
        pages->addWidget(placed);
        return;
    }
    auto* column = qobject_cast<QVBoxLayout*>(parent->layout());
    if (column == nullptr) {
        // Narrow margins: the range slider (283) and the longest radio text must fit into the
        // 298-pixel column.
        column = new QVBoxLayout(parent);
        const int margin = qobject_cast<QGroupBox*>(parent) ? 2 : parent == form.panMain ? 0 : 3;
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(3);
    }
    if (bottom) {
        column->addStretch(1);
        column->addWidget(placed);
        return;
    }
    QHBoxLayout* row = nullptr;
    if (beside && column->count() > 0)
        row = qobject_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout());
    if (row == nullptr) {
        row = new QHBoxLayout();
        column->addLayout(row);
    }
    row->addWidget(placed);
}

}  // namespace

void BuildControls(TfrmTesselator& form) {
    QMap<QString, QWidget*> byName;
    for (const ControlSpec& spec : kControls) {
        QWidget* parent = *spec.parent ? byName.value(spec.parent) : &form;
        QWidget* placed = nullptr;
        QWidget* control = MakeControl(spec, parent, placed);
        control->setObjectName(spec.name);
        spec.field(form, control);
        byName.insert(spec.name, control);
        if (*spec.parent) Place(form, parent, placed, spec.beside, spec.bottom);
    }
    // The sheets keep their controls at the top; the shared panel goes below the stretch.
    for (QWidget* sheet : {form.tabKernel, form.tabSlicer, form.tabLGradient}) {
        auto* column = static_cast<QVBoxLayout*>(sheet->layout());
        if (!HasStretch(column)) column->addStretch(1);
    }
    for (const ControlSpec& spec : kControls) {
        if (spec.wire != nullptr) spec.wire(form, byName.value(spec.name));
    }
}
