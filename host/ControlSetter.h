// The tool window's controls as the batch mode reaches them: found by object name, set from a
// command-line value the way a user would set them (the window's own change handlers run),
// buttons pressed. Every refusal is a HostError naming the control and the value.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace toolwindow {

// The named control in any top-level window of the application, or null.
QWidget* Find(const QString& name);

// Sets the control. Lists and combo boxes take an item's text or index, check boxes true or
// false, track bars and spin edits a number in their range, kernel cells a whole number that
// the cell keeps as given, range sliders LEFT,RIGHT or LEFT,CENTRE,RIGHT within their limits,
// CENTRE only while the slider shows its centre thumb (the forms each takes: host/TypedValues.h).
// The control must be shown and enabled, as it must be for a user.
void Set(const QString& name, const QString& value);

// What the control holds now, in a form Set takes ("true", "7", "Linear", "-50,0,50").
QString State(const QString& name);

// Clicks the named button; it must be shown and enabled. A refusal names the command-line
// option that asked for the click (the button's name when none is given) and its caption.
void Press(const QString& name, const QString& option = {});

// One line per control that Set takes in the window holding `anyControl`: name, kind and
// the values it takes.
QStringList Describe(const QString& anyControl);

}  // namespace toolwindow
