/*
 * Reads, writes and lists the tool window's controls by object name for --set and --help. A table
 * of kinds pairs each widget class with a test and three functions: one applies a typed value, one
 * describes the values accepted, and one reports the current value in the form the setter takes.
 * Set finds the widget among the top-level windows, takes the first kind whose test passes,
 * requires that a user could reach the widget, then writes through the kind's setter. That setter
 * parses the value against the widget's own range or items. Lists, radio groups and check boxes
 * are clicked, so the window's handlers run as they would for a user.
 */
#include "host/ControlSetter.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "controls/MultiSlider.h"
#include "host/ControlReach.h"
#include "host/HostError.h"
#include "host/TypedValues.h"

namespace toolwindow {
namespace {

// Marked noreturn so callers such as FindOrRefuse can go on as though the check passed; the
// message reads "NAME: why".
[[noreturn]] void Refuse(const QString& name, const QString& why) {
    throw HostError(QString("%1: %2").arg(name, why));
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
        // Ids are tried from 0 upward and the walk ends at the first id with no button, so each
        // choice's position in the list is its id.
        for (int id = 0; numbered->button(id) != nullptr; ++id) choices << numbered->button(id);
        return choices;
    }
    // Only direct children count, taken in creation order, so radio buttons nested in an inner
    // container are not choices of this group.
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

// For example, Grid and Hex become "0 'Grid', 1 'Hex'": each item appears with its index.
QString Numbered(const QStringList& items) {
    QStringList numbered;
    for (int i = 0; i < items.size(); ++i) numbered << QString("%1 '%2'").arg(i).arg(items[i]);
    return numbered.join(", ");
}

void SetList(QWidget* widget, const QString& name, const QString& value) {
    auto& list = static_cast<QListWidget&>(*widget);
    const int row = typed::Item(name, Items(list), value);
    // A synthetic click is used rather than setCurrentRow, so the window reacts to the selection
    // as it would to a user's. The row is checked afterwards because the click can leave the
    // selection unchanged.
    ClickItem(list, row);
    if (list.currentRow() != row) Refuse(name, QString("item %1 could not be selected").arg(row));
}

void SetCombo(QWidget* widget, const QString& name, const QString& value) {
    auto& combo = static_cast<QComboBox&>(*widget);
    combo.setCurrentIndex(typed::Item(name, Items(combo), value));
}

void SetRadioGroup(QWidget* widget, const QString& name, const QString& value) {
    const QList<QAbstractButton*> choices = Choices(*widget);
    QAbstractButton* choice = choices[typed::Item(name, Items(choices), value)];
    // A choice that is already checked is not clicked again, so no click signal goes out for a
    // choice already made.
    if (!choice->isChecked()) choice->click();
}

void SetCheck(QWidget* widget, const QString& name, const QString& value) {
    auto& check = static_cast<QCheckBox&>(*widget);
    // A click toggles the box, so it is sent only when the box differs from the wanted state;
    // clicking lets the window's click handlers run.
    if (check.isChecked() != typed::Switch(name, value)) check.click();
}

void SetTrackBar(QWidget* widget, const QString& name, const QString& value) {
    auto& slider = static_cast<QSlider&>(*widget);
    // The slider's own minimum and maximum bound the value, so the range TrackBarValues reports is
    // the one enforced here.
    slider.setValue(typed::Whole(name, value, slider.minimum(), slider.maximum()));
}

void SetSpin(QWidget* widget, const QString& name, const QString& value) {
    auto& spin = static_cast<QSpinBox&>(*widget);
    spin.setValue(typed::Whole(name, value, spin.minimum(), spin.maximum()));
}

void SetFloatSpin(QWidget* widget, const QString& name, const QString& value) {
    auto& spin = static_cast<QDoubleSpinBox&>(*widget);
    spin.setValue(typed::Number(name, value, spin.minimum(), spin.maximum()));
}

// What the cell shows after `number` is typed into it, when that is a whole number.
std::optional<int> Shows(QLineEdit& cell, int number) {
    // Returns empty when the read-back text is not a whole number, such as an empty text or a lone
    // minus sign.
    cell.setText(QString::number(number));
    bool ok = false;
    const int shown = cell.text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(shown) : std::nullopt;
}

// A kernel cell takes what its entry mask lets a user type; the value must survive as given.
void SetCell(QWidget* widget, const QString& name, const QString& value) {
    auto& cell = static_cast<QLineEdit&>(*widget);
    // The full int range only checks that the value is a whole number, and the cell decides the
    // rest. If the cell shows 12 after 123 is typed, the step is refused and the shown text is
    // named.
    const int number = typed::Whole(name, value, INT_MIN, INT_MAX);
    if (Shows(cell, number) != number) {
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
    // A value must split on commas into two or three numbers, such as "10,90" or "10,40,90", and
    // each must lie within the slider's ipPosMin..ipPosMax.
    if (parts.size() != 2 && parts.size() != 3) {
        Refuse(name, QString("expected LEFT,RIGHT or LEFT,CENTRE,RIGHT, got '%1'").arg(value));
    }
    // A centre the slider does not show would be kept but never used.
    if (parts.size() == 3 && !slider.ShowCenter()) {
        Refuse(name,
               QString("'%1': the slider shows no centre thumb now, give LEFT,RIGHT").arg(value));
    }
    std::vector<double> thumbs;
    for (const QString& part : parts) thumbs.push_back(typed::Number(name, part, min, max));
    // is_sorted allows ties, so equal thumbs pass, while "90,10" is refused.
    if (!std::is_sorted(thumbs.begin(), thumbs.end())) {
        Refuse(name,
               QString("'%1': the thumbs must be in order LEFT <= CENTRE <= RIGHT").arg(value));
    }
    // front and back are the left and right thumbs in both forms. The centre is written only when
    // it is given, so a two-part value leaves it as it was.
    slider.SetDProperty(TMultiSlider::ipPosLeft, thumbs.front());
    slider.SetDProperty(TMultiSlider::ipPosRight, thumbs.back());
    if (thumbs.size() == 3) slider.SetDProperty(TMultiSlider::ipPosCenter, thumbs[1]);
}

// Each values function gives the text that --help lists after a control's kind: numbered items, a
// range, or the accepted spellings.
QString ListValues(QWidget* widget) { return Numbered(Items(static_cast<QListWidget&>(*widget))); }
QString ComboValues(QWidget* widget) { return Numbered(Items(static_cast<QComboBox&>(*widget))); }
QString RadioValues(QWidget* widget) { return Numbered(Items(Choices(*widget))); }
QString CheckValues(QWidget*) { return "true | false (or yes | no, on | off, 1 | 0)"; }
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
// The whole numbers a kernel cell keeps, found by typing ever longer rows of nines, with and
// without a minus sign, and reading back what the cell shows: its entry mask limits the places
// and signs, and the window may cap the value (the middle cell follows its track bar).
QString CellValues(QWidget* widget) {
    auto& cell = static_cast<QLineEdit&>(*widget);
    // The cell's text is saved here and restored at the end, because each probe overwrites it.
    // Probes go 9, 99 and so on up to eight nines, first with a minus sign and then without.
    // Example: a cell that keeps 99 but not 999 gets 99 as its high limit.
    const QString typed = cell.text();
    int limits[2] = {0, 0};  // lowest, highest
    for (const int sign : {-1, 1}) {
        int& limit = limits[sign > 0 ? 1 : 0];
        for (int nines = 9; nines <= 99999999; nines = nines * 10 + 9) {
            const std::optional<int> shown = Shows(cell, sign * nines);
            if (shown == sign * nines) {
                limit = sign * nines;
                continue;
            }
            // A cap between the last row that was kept and this one.
            if (shown && sign * *shown > sign * limit && sign * *shown < nines) limit = *shown;
            break;
        }
    }
    cell.setText(typed);
    return QString("%1..%2").arg(limits[0]).arg(limits[1]);
}
QString RangeSliderValues(QWidget* widget) {
    const auto& s = dynamic_cast<TMultiSlider&>(*widget);
    return QString(s.ShowCenter() ? "LEFT,RIGHT or LEFT,CENTRE,RIGHT in %1..%2 (CENTRE while the "
                                    "centre thumb shows)"
                                  : "LEFT,RIGHT in %1..%2")
        .arg(s.GetDProperty(TMultiSlider::ipPosMin))
        .arg(s.GetDProperty(TMultiSlider::ipPosMax));
}

// What each kind holds, in the form Set takes it.
QString ListState(QWidget* widget) {
    const auto& list = static_cast<QListWidget&>(*widget);
    return list.currentItem() != nullptr ? list.currentItem()->text() : QString();
}
QString ComboState(QWidget* widget) { return static_cast<QComboBox&>(*widget).currentText(); }
QString RadioState(QWidget* widget) {
    for (const QAbstractButton* choice : Choices(*widget)) {
        if (choice->isChecked()) return choice->text();
    }
    return {};
}
QString CheckState(QWidget* widget) {
    return static_cast<QCheckBox&>(*widget).isChecked() ? "true" : "false";
}
QString TrackBarState(QWidget* widget) {
    return QString::number(static_cast<QSlider&>(*widget).value());
}
QString SpinState(QWidget* widget) {
    return QString::number(static_cast<QSpinBox&>(*widget).value());
}
QString FloatSpinState(QWidget* widget) {
    return QString::number(static_cast<QDoubleSpinBox&>(*widget).value());
}
QString CellState(QWidget* widget) { return static_cast<QLineEdit&>(*widget).text().trimmed(); }
// The centre is included only while it shows, which matches the two- or three-part form
// SetRangeSlider accepts.
QString RangeSliderState(QWidget* widget) {
    const auto& s = dynamic_cast<TMultiSlider&>(*widget);
    QStringList thumbs{QString::number(s.PosLeft())};
    if (s.ShowCenter()) thumbs << QString::number(s.PosCenter());
    return (thumbs << QString::number(s.PosRight())).join(',');
}

template <class T>
bool Is(QWidget* widget) {
    return qobject_cast<T*>(widget) != nullptr;
}
bool IsRangeSlider(QWidget* widget) { return dynamic_cast<TMultiSlider*>(widget) != nullptr; }
// Any widget that is not itself a button and has radio choices counts, such as a frame holding
// radio buttons.
bool IsRadioGroup(QWidget* widget) {
    return !Is<QAbstractButton>(widget) && !Choices(*widget).isEmpty();
}

// There is one row per settable widget class. label names the kind in --help and accepts tests a
// widget. The other three functions act only on widgets that test accepted, which is why they cast
// without checking.
struct Kind {
    const char* label;
    bool (*accepts)(QWidget*);
    void (*set)(QWidget*, const QString& name, const QString& value);
    QString (*values)(QWidget*);
    QString (*state)(QWidget*);
};

// First match wins: the specific kinds before the radio group, which is any container of
// radio buttons.
const Kind kKinds[] = {
    {"list", &Is<QListWidget>, &SetList, &ListValues, &ListState},
    {"combo", &Is<QComboBox>, &SetCombo, &ComboValues, &ComboState},
    {"check box", &Is<QCheckBox>, &SetCheck, &CheckValues, &CheckState},
    {"track bar", &Is<QSlider>, &SetTrackBar, &TrackBarValues, &TrackBarState},
    {"spin edit", &Is<QSpinBox>, &SetSpin, &SpinValues, &SpinState},
    {"spin edit", &Is<QDoubleSpinBox>, &SetFloatSpin, &FloatSpinValues, &FloatSpinState},
    {"kernel cell", &Is<QLineEdit>, &SetCell, &CellValues, &CellState},
    {"range slider", &IsRangeSlider, &SetRangeSlider, &RangeSliderValues, &RangeSliderState},
    {"radio group", &IsRadioGroup, &SetRadioGroup, &RadioValues, &RadioState},
};

// Returns null for a widget of no listed kind: Set refuses it, State answers empty and Describe
// leaves it out.
const Kind* KindOf(QWidget* widget) {
    for (const Kind& kind : kKinds) {
        if (kind.accepts(widget)) return &kind;
    }
    return nullptr;
}

QWidget* FindOrRefuse(const QString& name) {
    QWidget* widget = Find(name);
    if (widget == nullptr) Refuse(name, "no such control in the tool window (see --help)");
    return widget;
}

}  // namespace

QWidget* Find(const QString& name) {
    // An empty name would match any child in findChild, so it is answered with null at once.
    if (name.isEmpty()) return nullptr;
    // The first top-level window holding the name wins, and its own name is compared before any of
    // its descendants are searched.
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
    // Reachability is checked before the write, so a hidden or disabled control is refused, with
    // what would make it reachable, instead of being changed where no user could change it.
    RequireReachable(*widget, name);
    kind->set(widget, name, value);
}

QString State(const QString& name) {
    QWidget* widget = FindOrRefuse(name);
    const Kind* kind = KindOf(widget);
    // Unlike Set, this does not refuse a widget of no listed kind; its state reads as empty.
    return kind != nullptr ? kind->state(widget) : QString();
}

void Press(const QString& name, const QString& option) {
    auto* button = qobject_cast<QAbstractButton*>(FindOrRefuse(name));
    if (button == nullptr) Refuse(name, "is not a button");
    // WHO is the step as typed, such as --run, when one is given, and otherwise the button's name;
    // WHAT is the button's caption in quotes.
    RequireReachable(*button, option.isEmpty() ? name : option,
                     QString("\"%1\"").arg(button->text()));
    button->click();
}

// The named control only serves to locate its window, and when it is missing the list comes back
// empty.
QStringList Describe(const QString& anyControl) {
    QStringList lines;
    QWidget* found = Find(anyControl);
    if (found == nullptr) return lines;
    for (QWidget* widget : found->window()->findChildren<QWidget*>()) {
        const Kind* kind = KindOf(widget);
        // Unnamed widgets and those whose names start with qt_ are skipped. The latter are Qt's
        // own parts, such as a spin box's inner line edit, which would otherwise be listed as a
        // kernel cell.
        if (kind == nullptr || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_")) {
            continue;
        }
        // A field width of -22 left-aligns the name in 22 columns so that the kinds line up.
        lines << QString("  %1  %2: %3")
                     .arg(widget->objectName(), -22)
                     .arg(kind->label, kind->values(widget));
    }
    return lines;
}

}  // namespace toolwindow
