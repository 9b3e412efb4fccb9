// Whether a user could reach a control of the tool window as it stands, and when not, what
// would make it reachable, found out the way a user finds out: by trying the modes of the mode
// list and the window's check boxes.
#pragma once

#include <QString>

class QListWidget;
class QWidget;

namespace toolwindow {

// A left click on the item, so the list reacts as to a user's (click and selection signals).
void ClickItem(QListWidget& list, int row);

// Throws HostError "WHO: WHAT<why>" when the control is not shown in the window's current mode
// (naming the modes that show it) or is disabled (naming the check box that enables it). WHAT
// names the control for the user and is empty when WHO does. Finding that out enters other
// modes and toggles check boxes, so the window is left changed: ask only on the way to an error.
void RequireReachable(QWidget& control, const QString& who, const QString& what = {});

}  // namespace toolwindow
