// Values as people type them on the command line, read strictly for their meaning: an item of a
// list, a check box's state, a number within a control's range. Every refusal is a HostError
// that starts with the control's name and quotes what was typed.
#pragma once

#include <QString>
#include <QStringList>

namespace typed {

// The item that `value` names: its exact text, then its index, then its text compared without
// regard to case or to runs of blanks (leading and trailing ones included) when that leaves
// exactly one item. Several such items are refused, naming them.
int Item(const QString& name, const QStringList& items, const QString& value);

// A check box's state: true, yes, on, 1 or false, no, off, 0, in any case.
bool Switch(const QString& name, const QString& value);

// A finite number within min..max (NaN and infinities are not numbers here).
double Number(const QString& name, const QString& value, double min, double max);

// A whole number within min..max.
int Whole(const QString& name, const QString& value, int min, int max);

}  // namespace typed
