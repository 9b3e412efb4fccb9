#include "host/ControlReach.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMouseEvent>

#include "host/HostError.h"

namespace toolwindow {
namespace {

// The list whose item is the window's mode.
const char* const kModeList = "listMode";

bool Shown(const QWidget& control) { return control.isVisibleTo(control.window()); }

QString ModeText(const QListWidget& modes, int row) {
    return QString("'%1'").arg(modes.item(row)->text());
}

// The mode list's items under which the control shows. Each mode is entered in turn (its
// preset applied, as a user's click would) and the mode of the start entered again.
QList<int> ModesShowing(QWidget& control, QListWidget& modes) {
    const int start = modes.currentRow();
    QList<int> showing;
    for (int row = 0; row < modes.count(); ++row) {
        ClickItem(modes, row);
        if (Shown(control)) showing << row;
    }
    ClickItem(modes, start);
    return showing;
}

QString NotShown(QWidget& control) {
    auto* modes = control.window()->findChild<QListWidget*>(kModeList);
    if (modes == nullptr || modes->currentRow() < 0) return "is not shown in the tool window";
    const int current = modes->currentRow();
    const QList<int> showing = ModesShowing(control, *modes);
    if (showing.isEmpty()) return "is not shown in the tool window in any mode";
    QStringList names;
    for (const int row : showing) names << ModeText(*modes, row);
    return QString("belongs to the mode%1 %2, not %3 (--set %4=%5 before it)")
        .arg(showing.size() > 1 ? "s" : "", names.join(" or "), ModeText(*modes, current),
             kModeList)
        .arg(showing.front());
}

// The check box setting that enables the control: each shown, enabled check box is clicked,
// the control looked at, and the box clicked back.
QString EnablingSetting(QWidget& control) {
    for (QCheckBox* box : control.window()->findChildren<QCheckBox*>()) {
        if (box == &control || !Shown(*box) || !box->isEnabled() || box->objectName().isEmpty()) {
            continue;
        }
        box->click();
        const bool enables = control.isEnabled();
        const bool state = box->isChecked();
        box->click();
        if (enables) return QString("%1=%2").arg(box->objectName(), state ? "true" : "false");
    }
    return {};
}

QString Disabled(QWidget& control) {
    const QString setting = EnablingSetting(control);
    if (setting.isEmpty()) return "is disabled in the tool window as it stands";
    return QString("is disabled (--set %1 before it)").arg(setting);
}

}  // namespace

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

void RequireReachable(QWidget& control, const QString& who, const QString& what) {
    const QString subject = what.isEmpty() ? QString() : what + ' ';
    if (!Shown(control)) throw HostError(QString("%1: %2%3").arg(who, subject, NotShown(control)));
    if (!control.isEnabled()) {
        throw HostError(QString("%1: %2%3").arg(who, subject, Disabled(control)));
    }
}

}  // namespace toolwindow
