// The tool window as a user drives it from the module's outside: its controls found by object
// name under the window and set to values in their range or beyond it, its buttons and mode
// list clicked, and the remap settings that its controls stand for, read as the engine takes
// them.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "tests/module/EngineReference.h"

class QWidget;

// Sets one of the window's value controls, chosen and valued by the input; no window, nothing.
void SetAnyControl(FuzzedDataProvider& in);
// Clicks the named button of the window, when there is one.
void Click(const char* name);
// Clicks the item of the mode list, when there is a window.
void ClickMode(int item);

// The mode the window's list selects and, for the two remap modes, the engine settings its
// controls stand for now: the remap parameters and the apply panel's blend.
struct RemapReading {
    int mode = -1;
    EngineSettings settings;
};
RemapReading ReadRemapSettings();
