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

#include "controls/MultiSlider.h"
#include "plugin/ControlSpec.h"
#include "plugin/frmTesselatorU.h"
#include "vcl/Graphics.h"
#include "view/ImageEnVect.h"

namespace {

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
    case ControlKind::Panel: {
        auto* panel = new TPanel(parent);
        panel->setFrameShape(*spec.parent ? QFrame::Box : QFrame::NoFrame);
        control = panel;
        break;
    }
    case ControlKind::Group: {
        auto* group = new QGroupBox(spec.text, parent);
        group->setFlat(*spec.text == '\0');  // shown as a plain panel
        control = group;
        break;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(parent);
        for (const char* item : spec.items) list->addItem(item);
        list->setCurrentRow(static_cast<int>(spec.start));
        control = list;
        break;
    }
    case ControlKind::Pages: control = new QStackedWidget(parent); break;
    case ControlKind::Sheet: control = new QWidget(parent); break;
    case ControlKind::Text: control = new QLabel(spec.text, parent); break;
    case ControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        for (const char* item : spec.items) combo->addItem(item);
        combo->setCurrentIndex(static_cast<int>(spec.start));
        control = combo;
        break;
    }
    case ControlKind::Mask: {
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
    case ControlKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(static_cast<int>(spec.min), static_cast<int>(spec.max));
        spin->setValue(static_cast<int>(spec.start));
        control = spin;
        break;
    }
    case ControlKind::FloatSpin: {
        auto* spin = new TFloatSpinEdit(parent);
        spin->setDecimals(5);
        spin->setRange(spec.min, spec.max);
        spin->setSingleStep(spec.step);
        spin->setValue(spec.start);
        control = spin;
        break;
    }
    case ControlKind::Track: {
        QSlider* slider = nullptr;
        placed = MakeTrackRow(spec, parent, slider);
        control = slider;
        break;
    }
    case ControlKind::Check: control = new QCheckBox(spec.text, parent); break;
    case ControlKind::Radio: control = MakeRadioGroup(spec, parent); break;
    case ControlKind::Button: control = new QPushButton(spec.text, parent); break;
    case ControlKind::Shape: {
        auto* shape = new TShape(parent);
        shape->SetBrushColor(spec.color);
        control = shape;
        break;
    }
    case ControlKind::Range: {
        auto* slider = new TMultiSlider(parent);
        SetUpRange(slider, spec);
        control = slider;
        break;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(static_cast<int>(spec.min), static_cast<int>(spec.max));
        bar->setValue(0);
        bar->setFormat("%p%");
        control = bar;
        break;
    }
    case ControlKind::View: {
        auto* view = new TImageEnVect(parent);
        QPalette p = view->palette();
        p.setColor(QPalette::Window, ToQColor(clBtnFace));
        view->setPalette(p);
        view->setAutoFillBackground(true);
        control = view;
        break;
    }
    case ControlKind::ColorDialog: {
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
    for (const ControlSpec& spec : WindowControls()) {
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
    for (const ControlSpec& spec : WindowControls()) {
        if (spec.wire != nullptr) spec.wire(form, byName.value(spec.name));
    }
}
