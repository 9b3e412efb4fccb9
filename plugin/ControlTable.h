// The tool window's controls as data: one row per control, with its kind, parent,
// texts, items, range, start value, layout place and event handler.
#pragma once

#include <QWidget>
#include <span>

#include "vcl/Types.h"

class TfrmTesselator;

enum class ControlKind {
    Panel,      // TPanel
    Group,      // group box; without a caption a plain panel
    List,       // list box
    Pages,      // page control with hidden tabs
    Sheet,      // one page of it
    Text,       // static text or label
    Combo,      // fixed-list combo box
    Mask,       // mask edit; the text column holds the entry mask
    Spin,       // integer spin edit
    FloatSpin,  // float spin edit
    Track,      // track bar with ticks, beside it its value
    Check,      // check box
    Radio,      // radio group
    Button,
    Shape,
    Range,  // range slider
    Progress,
    View,
    ColorDialog,
};

using Binder = void (*)(TfrmTesselator&, QWidget*);
using Items = std::span<const char* const>;

struct ControlRow {
    const char* name;
    Binder field;  // stores the control in the window's field of its name
    ControlKind kind;
    const char* parent;  // empty: the window
    const char* text = "";
    Items items = {};
    double min = 0, max = 0, step = 0;  // step: the tick step of a track bar
    double start = 0;                   // value, item index, checked; range: left thumb
    double end = 0;                     // range: right thumb
    bool centre = false;                // range: the centre thumb shows
    bool beside = false;                // on the row of the control before it
    bool bottom = false;                // at the bottom of its parent
    int width = 0, height = 0;
    TColor color = clNone;  // edit or shape colour
    Binder wire = nullptr;  // attaches the event handler
};

// Every control of the window as designed, parents before their children.
std::span<const ControlRow> WindowControls();
