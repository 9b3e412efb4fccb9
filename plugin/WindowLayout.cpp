/*
 * Builds the tool window's controls from the control table. BuildControls walks the rows in table
 * order: MakeControl creates each widget under the parent named by an earlier row (the form when
 * none is named), the row's field function stores it in the form, and Place puts it into the
 * parent's column. Each sheet then gets a stretch unless it has one, so its controls stay at the
 * top. Handlers are wired only in a second pass, once every field is set.
 */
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
#include "plugin/ControlTable.h"
#include "plugin/frmTesselatorU.h"
#include "vcl/Graphics.h"
#include "view/ImageEnVect.h"

namespace {

// Converts a table colour such as clMoneyGreen or clBtnFace through ColorToRgb into an opaque
// QColor.
QColor ToQColor(TColor color) { return QColor::fromRgb(ColorToRgb(color)); }

// "0.#####": up to five decimals, trailing zeros dropped.
class TFloatSpinEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Formats with the spin box's decimals, then trims: with five decimals 0.4 becomes 0.40000 and
    // then 0.4, while -0.99999 stays as it is.
    QString textFromValue(double value) const override {
        QString text = locale().toString(value, 'f', decimals());
        // The locale's point, so a comma locale trims 0,40000 to 0,4 just the same.
        const QChar point = locale().decimalPoint().front();
        // Only text with a point is trimmed; with zero decimals a value of 100 would otherwise
        // lose its zeros.
        if (text.contains(point)) {
            while (text.endsWith('0')) text.chop(1);
            if (text.endsWith(point)) text.chop(1);
        }
        return text;
    }
};

// A track bar with its current value shown beside it; the slider carries the control's name.
QWidget* MakeTrackRow(const ControlRow& row, QWidget* parent, QSlider*& slider) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, line);
    slider->setRange(static_cast<int>(row.min), static_cast<int>(row.max));
    slider->setTickPosition(QSlider::TicksBelow);
    // The step sets both tick spacing and page step: trackKernelMiddle, 0 to 200 with step 10, has
    // a tick every 10, and PageUp moves it by 10.
    slider->setTickInterval(static_cast<int>(row.step));
    slider->setPageStep(static_cast<int>(row.step));
    slider->setValue(static_cast<int>(row.start));
    auto* value = new QLabel(QString::number(slider->value()), line);
    // Wide enough for -000, so the slider doesn't shift as the shown value changes, e.g.
    // trackSliceGap going from -40 to 40.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("-000"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, value,
                     [value](int v) { value->setText(QString::number(v)); });
    layout->addWidget(slider, 1);
    layout->addWidget(value);
    return line;
}

// One radio button per item in a group box titled with the row's text; a QButtonGroup makes them
// exclusive and gives each its item index as id.
QWidget* MakeRadioGroup(const ControlRow& row, QWidget* parent) {
    auto* box = new QGroupBox(row.text, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);  // the longest text needs nearly the whole column
    auto* buttons = new QButtonGroup(box);
    for (int i = 0; i < static_cast<int>(row.items.size()); ++i) {
        auto* button = new QRadioButton(row.items[i], box);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    buttons->button(static_cast<int>(row.start))->setChecked(true);
    return box;
}

// Applies the row's range to a two-thumb slider: trackC1Range spans 0 to 255 with thumbs at 50 and
// 200 and ticks every 20; the centre, the range's midpoint, shows only where `centre` is set, e.g.
// 0 for trackSliceResize.
void SetUpRange(TMultiSlider* slider, const ControlRow& row) {
    slider->SetDProperty(TMultiSlider::ipPosMin, row.min);
    slider->SetDProperty(TMultiSlider::ipPosMax, row.max);
    slider->SetDProperty(TMultiSlider::ipPosLeft, row.start);
    slider->SetDProperty(TMultiSlider::ipPosRight, row.end);
    slider->SetDProperty(TMultiSlider::ipPosCenter, (row.min + row.max) / 2);
    slider->SetBProperty(TMultiSlider::ipShowCenter, row.centre);
    slider->SetBProperty(TMultiSlider::ipIntegerValues, true);
    slider->SetBProperty(TMultiSlider::ipShowLabels, true);
    slider->SetBProperty(TMultiSlider::ipShowSliderLabels, true);
    slider->SetBProperty(TMultiSlider::ipCtl3D, false);
    slider->SetDProperty(TMultiSlider::ipFrequency, row.step);
    slider->SetCProperty(TMultiSlider::ipColor, clRed);
    slider->SetCProperty(TMultiSlider::ipRangeColor, clHighlight);
    slider->SetCProperty(TMultiSlider::ipRangeColor2, clHighlight);
    slider->SetCProperty(TMultiSlider::ipVisualMinMaxColor, clYellow);
    slider->setFocusPolicy(Qt::StrongFocus);  // a tab stop
}

// The control itself, and in `placed` what goes into the parent's layout.
QWidget* MakeControl(const ControlRow& row, QWidget* parent, QWidget*& placed) {
    QWidget* control = nullptr;
    switch (row.kind) {
    case ControlKind::Panel: {
        auto* panel = new TPanel(parent);
        // Only a panel with a parent is framed: panMain sits on the form unframed, and panApply
        // sits inside it with a box.
        panel->setFrameShape(*row.parent ? QFrame::Box : QFrame::NoFrame);
        control = panel;
        break;
    }
    case ControlKind::Group: {
        auto* group = new QGroupBox(row.text, parent);
        group->setFlat(*row.text == '\0');  // shown as a plain panel
        control = group;
        break;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(parent);
        for (const char* item : row.items) list->addItem(item);
        list->setCurrentRow(static_cast<int>(row.start));
        control = list;
        break;
    }
    case ControlKind::Pages: control = new QStackedWidget(parent); break;
    case ControlKind::Sheet: control = new QWidget(parent); break;
    case ControlKind::Text: control = new QLabel(row.text, parent); break;
    case ControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        for (const char* item : row.items) combo->addItem(item);
        // A start of -1 leaves the combo with no current item; the rows that use it list no items
        // here.
        combo->setCurrentIndex(static_cast<int>(row.start));
        control = combo;
        break;
    }
    case ControlKind::Mask: {
        auto* edit = new QLineEdit(parent);
        edit->setInputMask(row.text);
        // clNone keeps the default base colour; only the middle kernel cell is coloured.
        if (row.color != clNone) {
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, ToQColor(row.color));
            edit->setPalette(p);
        }
        control = edit;
        break;
    }
    case ControlKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(static_cast<int>(row.min), static_cast<int>(row.max));
        spin->setValue(static_cast<int>(row.start));
        control = spin;
        break;
    }
    case ControlKind::FloatSpin: {
        auto* spin = new TFloatSpinEdit(parent);
        spin->setDecimals(5);
        spin->setRange(row.min, row.max);
        spin->setSingleStep(row.step);
        spin->setValue(row.start);
        control = spin;
        break;
    }
    case ControlKind::Track: {
        QSlider* slider = nullptr;
        // The slider becomes the control and so gets the row's name and field, while `placed` is
        // its line with the value label.
        placed = MakeTrackRow(row, parent, slider);
        control = slider;
        break;
    }
    case ControlKind::Check: control = new QCheckBox(row.text, parent); break;
    case ControlKind::Radio: control = MakeRadioGroup(row, parent); break;
    case ControlKind::Button: control = new QPushButton(row.text, parent); break;
    case ControlKind::Shape: {
        auto* shape = new TShape(parent);
        shape->SetBrushColor(row.color);
        control = shape;
        break;
    }
    case ControlKind::Range: {
        auto* slider = new TMultiSlider(parent);
        SetUpRange(slider, row);
        control = slider;
        break;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(static_cast<int>(row.min), static_cast<int>(row.max));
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
        // A Qt-drawn dialog; its parent is the form, since the row names none.
        dialog->setOptions(QColorDialog::DontUseNativeDialog);
        control = dialog;
        break;
    }
    }
    if (placed == nullptr) placed = control;
    // A zero size keeps what the layout gives; the range sliders are fixed at 283 and 260 wide,
    // both 40 high.
    if (row.width > 0) control->setFixedWidth(row.width);
    if (row.height > 0) control->setFixedHeight(row.height);
    return control;
}

bool HasStretch(const QLayout* column) {
    for (int i = 0; i < column->count(); ++i)
        if (column->itemAt(i)->spacerItem() != nullptr) return true;
    return false;
}

// Below the controls before it, beside the one before it on the same row, or at the bottom.
void Place(TfrmTesselator& form, QWidget* parent, QWidget* placed, bool beside, bool bottom) {
    // Sheets become pages in row order: tabKernel 0, tabSlicer 1, tabLGradient 2.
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
        // The stretch takes the spare height, so the row sits at the bottom: panC1 at the foot of
        // tabKernel.
        column->addStretch(1);
        column->addWidget(placed);
        return;
    }
    QHBoxLayout* row = nullptr;
    // Beside joins the last item only if it is a row layout; after a bottom row the last item is a
    // widget, so a new row starts.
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
    for (const ControlRow& row : WindowControls()) {
        // The parent is looked up among rows already built, so a parent row must come earlier in
        // the table; an empty parent means the form.
        QWidget* parent = *row.parent ? byName.value(row.parent) : &form;
        QWidget* placed = nullptr;
        QWidget* control = MakeControl(row, parent, placed);
        control->setObjectName(row.name);
        row.field(form, control);
        byName.insert(row.name, control);
        // Rows with no parent (panMain, enView, colorDialog) are children of the form that no
        // layout here receives.
        if (*row.parent) Place(form, parent, placed, row.beside, row.bottom);
    }
    // The sheets keep their controls at the top; the shared panel goes below the stretch.
    for (QWidget* sheet : {form.tabKernel, form.tabSlicer, form.tabLGradient}) {
        // Every sheet has rows of its own, so Place gave it a column; tabKernel already has the
        // stretch above panC1, and the other two get one after their last control.
        auto* column = static_cast<QVBoxLayout*>(sheet->layout());
        if (!HasStretch(column)) column->addStretch(1);
    }
    for (const ControlRow& row : WindowControls()) {
        if (row.wire != nullptr) row.wire(form, byName.value(row.name));
    }
}
