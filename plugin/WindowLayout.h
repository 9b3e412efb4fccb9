// The tool window's controls as designed: created from a table with one row per control,
// each stored in the window's field of its name, with its texts, items, range, tick step,
// start value and event handler.
#pragma once

class TfrmTesselator;

// Widths of the window's two columns as designed.
constexpr int kLeftColumnWidth = 298;
constexpr int kDesignedWidth = 931;
constexpr int kDesignedHeight = 766;

// Creates every control with its designed values, then attaches the event handlers, so that
// setting the start values raises no event.
void BuildControls(TfrmTesselator& form);
