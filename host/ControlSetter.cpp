#include "host/ControlSetter.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "controls/MultiSlider.h"
#include "host/HostError.h"

namespace toolwindow {
namespace {

[[noreturn]] void Refuse(const QString& name, const QString& why) {
    throw HostError(QString("%1: %2").arg(name, why));
}

// An item by its exact text, by its text without surrounding blanks, or by its index.
int ItemIndex(const QString& name, const QStringList& items, const QString& value) {
    int index = static_cast<int>(items.indexOf(value));
    for (int i = 0; index < 0 && i < items.size(); ++i) {
        if (items[i].trimmed() == value.trimmed()) index = i;
    }
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (index < 0 && isNumber && number >= 0 && number < items.size()) index = number;
    if (index < 0) {
        Refuse(name, QString("no item '%1' (items: %2)").arg(value, items.join(" | ")));
    }
    return index;
}

bool ParseBool(const QString& name, const QString& value) {
    if (value == "true") return true;
    if (value == "false") return false;
    Refuse(name, QString("expected true or false, got '%1'").arg(value));
}

// A number (any, or whole ones only) within min..max.
double ParseInRange(const QString& name, const QString& value, double min, double max, bool whole) {
    bool ok = false;
    const double number = whole ? value.trimmed().toInt(&ok) : value.trimmed().toDouble(&ok);
    if (!ok) Refuse(name, QString("'%1' is not a %2number").arg(value, whole ? "whole " : ""));
    if (number < min || number > max) {
        Refuse(name, QString("%1 is out of range %2..%3").arg(value).arg(min).arg(max));
    }
    return number;
}

double ParseNumber(const QString& name, const QString& value, double min, double max) {
    return ParseInRange(name, value, min, max, false);
}

int ParseWhole(const QString& name, const QString& value, int min, int max) {
    return static_cast<int>(ParseInRange(name, value, min, max, true));
}

QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
}

QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

// A radio group's choices in the order of its item index: the ids of its button group when it
// has one, else the order the buttons were made in.
QList<QAbstractButton*> Choices(const QWidget& group) {
    QList<QAbstractButton*> choices;
    if (const auto* numbered =
            group.findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (int id = 0; numbered->button(id) != nullptr; ++id) choices << numbered->button(id);
        return choices;
    }
    for (auto* button : group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        choices << button;
    }
    return choices;
}

QStringList Items(const QList<QAbstractButton*>& choices) {
    QStringList items;
    for (const QAbstractButton* choice : choices) items << choice->text();
    return items;
}

QString Numbered(const QStringList& items) {
    QStringList numbered;
    for (int i = 0; i < items.size(); ++i) numbered << QString("%1 '%2'").arg(i).arg(items[i]);
    return numbered.join(", ");
}

// A left click on the item, so the list reacts as to a user's (click and selection signals).
void ClickItem(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    list.scrollToItem(item);
    const QPointF at = list.visualItemRect(item).center();
    const QPointF global = list.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QApplication::sendEvent(list.viewport(), &release);
}

void SetList(QWidget* widget, const QString& name, const QString& value) {
    auto& list = static_cast<QListWidget&>(*widget);
    const int row = ItemIndex(name, Items(list), value);
    ClickItem(list, row);
    if (list.currentRow() != row) Refuse(name, QString("item %1 could not be selected").arg(row));
}

void SetCombo(QWidget* widget, const QString& name, const QString& value) {
    auto& combo = static_cast<QComboBox&>(*widget);
    combo.setCurrentIndex(ItemIndex(name, Items(combo), value));
}

void SetRadioGroup(QWidget* widget, const QString& name, const QString& value) {
    const QList<QAbstractButton*> choices = Choices(*widget);
    QAbstractButton* choice = choices[ItemIndex(name, Items(choices), value)];
    if (!choice->isChecked()) choice->click();
}

void SetCheck(QWidget* widget, const QString& name, const QString& value) {
    auto& check = static_cast<QCheckBox&>(*widget);
    if (check.isChecked() != ParseBool(name, value)) check.click();
}

void SetTrackBar(QWidget* widget, const QString& name, const QString& value) {
    auto& slider = static_cast<QSlider&>(*widget);
    slider.setValue(ParseWhole(name, value, slider.minimum(), slider.maximum()));
}

void SetSpin(QWidget* widget, const QString& name, const QString& value) {
    auto& spin = static_cast<QSpinBox&>(*widget);
    spin.setValue(ParseWhole(name, value, spin.minimum(), spin.maximum()));
}

void SetFloatSpin(QWidget* widget, const QString& name, const QString& value) {
    auto& spin = static_cast<QDoubleSpinBox&>(*widget);
    spin.setValue(ParseNumber(name, value, spin.minimum(), spin.maximum()));
}

// A kernel cell takes what its entry mask lets a user type; the value must survive as given.
void SetCell(QWidget* widget, const QString& name, const QString& value) {
    auto& cell = static_cast<QLineEdit&>(*widget);
    const int number = ParseWhole(name, value, INT_MIN, INT_MAX);
    cell.setText(QString::number(number));
    bool ok = false;
    if (cell.text().trimmed().toInt(&ok) != number || !ok) {
        Refuse(name, QString("the cell does not take %1 (it shows '%2')")
                         .arg(number)
                         .arg(cell.text().trimmed()));
    }
}

// The range sliders have no signals: their public indexed writers set the thumbs (the host
// links the same control code the module is built from, as it does for the bitmaps).
void SetRangeSlider(QWidget* widget, const QString& name, const QString& value) {
    auto& slider = dynamic_cast<TMultiSlider&>(*widget);
    const double min = slider.GetDProperty(TMultiSlider::ipPosMin);
    const double max = slider.GetDProperty(TMultiSlider::ipPosMax);
    const QStringList parts = value.split(',');
    if (parts.size() != 2 && parts.size() != 3) {
        Refuse(name, QString("expected LEFT,RIGHT or LEFT,CENTRE,RIGHT, got '%1'").arg(value));
    }
    std::vector<double> thumbs;
    for (const QString& part : parts) thumbs.push_back(ParseNumber(name, part, min, max));
    if (!std::is_sorted(thumbs.begin(), thumbs.end())) {
        Refuse(name,
               QString("'%1': the thumbs must be in order LEFT <= CENTRE <= RIGHT").arg(value));
    }
    slider.SetDProperty(TMultiSlider::ipPosLeft, thumbs.front());
    slider.SetDProperty(TMultiSlider::ipPosRight, thumbs.back());
    if (thumbs.size() == 3) slider.SetDProperty(TMultiSlider::ipPosCenter, thumbs[1]);
}

QString ListValues(QWidget* widget) { return Numbered(Items(static_cast<QListWidget&>(*widget))); }
QString ComboValues(QWidget* widget) { return Numbered(Items(static_cast<QComboBox&>(*widget))); }
QString RadioValues(QWidget* widget) { return Numbered(Items(Choices(*widget))); }
QString CheckValues(QWidget*) { return "true | false"; }
QString TrackBarValues(QWidget* widget) {
    const auto& s = static_cast<QSlider&>(*widget);
    return QString("%1..%2").arg(s.minimum()).arg(s.maximum());
}
QString SpinValues(QWidget* widget) {
    const auto& s = static_cast<QSpinBox&>(*widget);
    return QString("%1..%2").arg(s.minimum()).arg(s.maximum());
}
QString FloatSpinValues(QWidget* widget) {
    const auto& s = static_cast<QDoubleSpinBox&>(*widget);
    return QString("%1..%2").arg(s.minimum()).arg(s.maximum());
}
QString CellValues(QWidget* widget) {
    return QString("a whole number (entry mask '%1')")
        .arg(static_cast<QLineEdit&>(*widget).inputMask());
}
QString RangeSliderValues(QWidget* widget) {
    const auto& s = dynamic_cast<TMultiSlider&>(*widget);
    return QString("LEFT,RIGHT or LEFT,CENTRE,RIGHT in %1..%2")
        .arg(s.GetDProperty(TMultiSlider::ipPosMin))
        .arg(s.GetDProperty(TMultiSlider::ipPosMax));
}

template <class T>
bool Is(QWidget* widget) {
    return qobject_cast<T*>(widget) != nullptr;
}
bool IsRangeSlider(QWidget* widget) { return dynamic_cast<TMultiSlider*>(widget) != nullptr; }
bool IsRadioGroup(QWidget* widget) {
    return !Is<QAbstractButton>(widget) && !Choices(*widget).isEmpty();
}

struct Kind {
    const char* label;
    bool (*accepts)(QWidget*);
    void (*set)(QWidget*, const QString& name, const QString& value);
    QString (*values)(QWidget*);
};

// First match wins: the specific kinds before the radio group, which is any container of
// radio buttons.
const Kind kKinds[] = {
    {"list", &Is<QListWidget>, &SetList, &ListValues},
    {"combo", &Is<QComboBox>, &SetCombo, &ComboValues},
    {"check box", &Is<QCheckBox>, &SetCheck, &CheckValues},
    {"track bar", &Is<QSlider>, &SetTrackBar, &TrackBarValues},
    {"spin edit", &Is<QSpinBox>, &SetSpin, &SpinValues},
    {"spin edit", &Is<QDoubleSpinBox>, &SetFloatSpin, &FloatSpinValues},
    {"kernel cell", &Is<QLineEdit>, &SetCell, &CellValues},
    {"range slider", &IsRangeSlider, &SetRangeSlider, &RangeSliderValues},
    {"radio group", &IsRadioGroup, &SetRadioGroup, &RadioValues},
};

const Kind* KindOf(QWidget* widget) {
    for (const Kind& kind : kKinds) {
        if (kind.accepts(widget)) return &kind;
    }
    return nullptr;
}

// What a user could reach: shown in the window as it stands, and enabled.
void RequireReachable(QWidget* widget, const QString& name) {
    if (!widget->isVisibleTo(widget->window())) {
        Refuse(name, "is not shown in the tool window's current mode (choose it with listMode)");
    }
    if (!widget->isEnabled()) Refuse(name, "is disabled at this point");
}

QWidget* FindOrRefuse(const QString& name) {
    QWidget* widget = Find(name);
    if (widget == nullptr) Refuse(name, "no such control in the tool window (see --help)");
    return widget;
}

}  // namespace

QWidget* Find(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name) return top;
        if (auto* found = top->findChild<QWidget*>(name)) return found;
    }
    return nullptr;
}

void Set(const QString& name, const QString& value) {
    QWidget* widget = FindOrRefuse(name);
    const Kind* kind = KindOf(widget);
    if (kind == nullptr) Refuse(name, "cannot be set from the command line");
    RequireReachable(widget, name);
    kind->set(widget, name, value);
}

void Press(const QString& name) {
    auto* button = qobject_cast<QAbstractButton*>(FindOrRefuse(name));
    if (button == nullptr) Refuse(name, "is not a button");
    RequireReachable(button, name);
    button->click();
}

QStringList Describe(const QString& anyControl) {
    QStringList lines;
    QWidget* found = Find(anyControl);
    if (found == nullptr) return lines;
    for (QWidget* widget : found->window()->findChildren<QWidget*>()) {
        const Kind* kind = KindOf(widget);
        if (kind == nullptr || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_")) {
            continue;
        }
        lines << QString("  %1  %2: %3")
                     .arg(widget->objectName(), -22)
                     .arg(kind->label, kind->values(widget));
    }
    return lines;
}

}  // namespace toolwindow
