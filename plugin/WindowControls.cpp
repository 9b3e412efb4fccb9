// The designed controls of the tool window.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <type_traits>

#include "controls/MultiSlider.h"
#include "plugin/ControlEvents.h"
#include "plugin/ControlTable.h"
#include "plugin/WindowLayout.h"
#include "plugin/frmTesselatorU.h"
#include "view/ImageEnVect.h"

namespace {

// Stores a built widget in the form's field named by the member pointer: the field's pointer type
// comes from the member's type, so one template serves every row, and the row's kind must build a
// widget of that type.
template <auto Field>
void Store(TfrmTesselator& form, QWidget* control) {
    using Pointer = std::remove_reference_t<decltype(form.*Field)>;
    // dynamic_cast yields null rather than a wrong pointer when the widget's type differs from the
    // field's; a Track row hands over its slider, the control, not the line widget that carries
    // its value label.
    form.*Field = dynamic_cast<Pointer>(control);
    // Q_ASSERT checks only in debug builds; in others a mismatch leaves the field null.
    Q_ASSERT(form.*Field != nullptr);
}

// Wires a change handler: LinkControlEvent gives the control's change event, and the form's member
// Handler is bound to it with the form as its object.
template <auto Handler>
void OnChange(TfrmTesselator& form, QWidget* control) {
    LinkControlEvent(control) = TNotifyEvent::Bind<Handler>(&form);
}

// Wires a mouse-down handler; the unchecked static_cast relies on the row's kind being Shape, for
// which MakeControl builds a TShape.
template <auto Handler>
void OnMouseDown(TfrmTesselator& form, QWidget* control) {
    // Both colour shapes, shpSliceColor and shpSliceBorder, are wired to the same
    // shpColorMouseDown.
    static_cast<TShape*>(control)->OnMouseDown = TMouseEvent::Bind<Handler>(&form);
}

// Designated initialisers of a row's first four fields. The name is the field's own spelling, used
// as the widget's object name and as the key later rows give as `parent`, so a parent row must
// come before its children. An empty parent makes the control a direct child of the form that no
// layout receives.
#define NAMED(f, k, p) \
    .name = #f, .field = &Store<&TfrmTesselator::f>, .kind = ControlKind::k, .parent = p
// A row's wire for a change handler; it is called only after every row has been built and stored.
#define ON(handler) &OnChange<&TfrmTesselator::handler>

// Item texts in order; a list or combo item's index, and a radio button's id, are its position in
// its table.
constexpr const char* kModes[] = {"Kernel based remapper", "Local gradient warping",
                                  "Grid slice -  move and resize"};
// Eight kernels for comboKernels, indexes 0 to 7 in this order.
constexpr const char* kKernels[] = {
    "Glassy effect outside", "Glassy effect inside", "Dark cells ",       "Light cells",
    "Soft diagonal smudge",  "Hard diagonal smudge", "Diagonal disorder", "Custom kernel"};
// Four sources for comboC1InputImage, in index order.
constexpr const char* kInputImages[] = {"Input image", "Background tile", "Mask", "Contour"};
// comboC1Interpolation starts at index 1, so it opens on Linear.
constexpr const char* kInterpolations[] = {"Nearest neighbour", "Linear", "Cubic"};
// Five gradient presets for comboLGradientType, Custom at index 4.
constexpr const char* kGradients[] = {"Sharpen image", "Soften image", "Pastel Haze",
                                      "Pastel Haze with heavy myopia", "Custom"};
// Three buttons of rgLGradientVariation, with ids 0, 1 and 2 in this order.
constexpr const char* kVariations[] = {
    "Fixed value only", "Multiply with normalized gradient value (NGV)", "Multiply with 1.0 - NGV"};

// Up to four places, each a digit or a sign; unfilled places read as blanks.
constexpr const char* kOuterCellMask = "####; ";
// Up to three digits; unfilled places read as blanks.
constexpr const char* kMiddleCellMask = "000; ";
// The nine mask edits form a 3 by 3 grid: each row starts with an edit that isn't beside and the
// next two join it, giving 1-2-3, 4-5-6 and 7-8-9. Cell 5, the middle, is green and uses the
// three-digit mask. Each cell is fixed at 49 pixels, so a row of three takes 147 plus spacing.
constexpr int kCellWidth = 49;

// The designed values. Lists that the constructor fills from the name tables start empty, and
// values that the constructor sets start as designed (the middle track bar at 20, the range
// sliders at 50..200 and -50..50).
const ControlRow kControls[] = {
    {NAMED(panMain, Panel, ""), .width = kLeftColumnWidth},
    {NAMED(gbxTop, Group, "panMain"), .text = "Tesselating mode", .height = 81},
    {NAMED(listMode, List, "gbxTop"), .items = kModes, .wire = ON(listModeClick)},
    {NAMED(pageParams, Pages, "panMain")},
    {NAMED(tabKernel, Sheet, "pageParams")},
    {NAMED(tabSlicer, Sheet, "pageParams")},
    {NAMED(tabLGradient, Sheet, "pageParams")},

    {NAMED(StaticText1, Text, "tabKernel"), .text = "Tesselation kernel "},
    {NAMED(comboKernels, Combo, "tabKernel"), .items = kKernels,
     .wire = ON(comboKernelPropertiesChange)},
    {NAMED(panKernel, Group, "tabKernel")},
    {NAMED(cxMaskEdit1, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit2, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit3, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit4, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit5, Mask, "panKernel"), .text = kMiddleCellMask, .beside = true,
     .width = kCellWidth, .color = clMoneyGreen, .wire = ON(cxMaskEdit5PropertiesChange)},
    {NAMED(cxMaskEdit6, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit7, Mask, "panKernel"), .text = kOuterCellMask, .width = kCellWidth},
    {NAMED(cxMaskEdit8, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(cxMaskEdit9, Mask, "panKernel"), .text = kOuterCellMask, .beside = true,
     .width = kCellWidth},
    {NAMED(StaticText2, Text, "panKernel"), .text = "Middle element value"},
    {NAMED(trackKernelMiddle, Track, "panKernel"), .min = 0, .max = 200, .step = 10, .start = 20,
     .wire = ON(trackKernelMiddlePropertiesChange)},

    {NAMED(panC1, Group, "tabKernel"), .bottom = true},
    {NAMED(StaticText13, Text, "panC1"), .text = "Repeat"},
    {NAMED(trackC1Repeater, Track, "panC1"), .min = 1, .max = 20, .step = 2, .start = 1},
    {NAMED(chkC1RemapIntensity, Check, "panC1"), .text = "Remap intensity image after each step"},
    {NAMED(chkC1BlendRepeat, Check, "panC1"), .text = "Blend on each step "},
    {NAMED(StaticText3, Text, "panC1"), .text = "X booster"},
    {NAMED(trackC1BoostX, Track, "panC1"), .min = 1, .max = 200, .step = 10, .start = 1},
    {NAMED(StaticText4, Text, "panC1"), .text = "Y booster"},
    {NAMED(trackC1BoostY, Track, "panC1"), .min = 1, .max = 200, .step = 10, .start = 1},
    {NAMED(StaticText8, Text, "panC1"), .text = "Use intensity from"},
    {NAMED(comboC1InputImage, Combo, "panC1"), .items = kInputImages},
    {NAMED(StaticText9, Text, "panC1"), .text = "Interpolation"},
    {NAMED(comboC1Interpolation, Combo, "panC1"), .items = kInterpolations, .start = 1},
    {NAMED(trackC1Range, Range, "panC1"), .min = 0, .max = 255, .step = 20, .start = 50, .end = 200,
     .width = 283, .height = 40},
    {NAMED(chkC1RangeOutside, Check, "panC1"), .text = "Range outside (red area)"},

    {NAMED(StaticText14, Text, "tabLGradient"), .text = "Predefined"},
    {NAMED(comboLGradientType, Combo, "tabLGradient"), .items = kGradients,
     .wire = ON(comboLGradientTypePropertiesChange)},
    {NAMED(StaticText10, Text, "tabLGradient"), .text = "Displacement value"},
    {NAMED(editLGradientAdd, FloatSpin, "tabLGradient"), .min = -0.99999, .max = 0.99999,
     .step = 0.1, .start = 0.4},
    {NAMED(rgLGradientVariation, Radio, "tabLGradient"), .text = "Displacement variation",
     .items = kVariations},

    {NAMED(StaticText5, Text, "tabSlicer"), .text = "Tiles X"},
    {NAMED(editSliceTilesX, Spin, "tabSlicer"), .min = 2, .max = 999, .start = 20,
     .wire = ON(editSliceTilesPropertiesChange)},
    {NAMED(StaticText6, Text, "tabSlicer"), .text = "Tiles Y"},
    {NAMED(editSliceTilesY, Spin, "tabSlicer"), .min = 2, .max = 999, .start = 20,
     .wire = ON(editSliceTilesPropertiesChange)},
    {NAMED(StaticText11, Text, "tabSlicer"), .text = "Gap size"},
    {NAMED(trackSliceGap, Track, "tabSlicer"), .min = -40, .max = 40, .step = 6, .start = 2},
    {NAMED(StaticText12, Text, "tabSlicer"), .text = "Random XY"},
    {NAMED(trackSliceRandomXY, Track, "tabSlicer"), .min = 0, .max = 20, .step = 2, .start = 1},
    {NAMED(chkSliceResize, Check, "tabSlicer"), .text = "Resize tiles %",
     .wire = ON(chkSliceResizePropertiesChange)},
    {NAMED(chkSliceResizeRange, Check, "tabSlicer"), .text = "Random in range",
     .wire = ON(chkSliceResizeRangePropertiesChange)},
    {NAMED(trackSliceResize, Range, "tabSlicer"), .min = -100, .max = 100, .step = 20, .start = -50,
     .end = 50, .centre = true, .width = 260, .height = 40},
    {NAMED(chkSliceColor, Check, "tabSlicer"), .text = "Fill gaps with color"},
    {NAMED(shpSliceColor, Shape, "tabSlicer"), .beside = true, .width = 99, .height = 25,
     .color = clWhite, .wire = &OnMouseDown<&TfrmTesselator::shpColorMouseDown>},
    {NAMED(chkSliceBorder, Check, "tabSlicer"), .text = "Draw tile border"},
    {NAMED(shpSliceBorder, Shape, "tabSlicer"), .beside = true, .width = 99, .height = 25,
     .color = clBlack, .wire = &OnMouseDown<&TfrmTesselator::shpColorMouseDown>},
    {NAMED(StaticText15, Text, "tabSlicer"), .text = "Pen size"},
    {NAMED(editSliceBorderSize, Spin, "tabSlicer"), .min = 1, .max = 20, .start = 2},
    {NAMED(Label1, Text, "tabSlicer"), .text = "Resample filter"},
    {NAMED(comboSliceResample, Combo, "tabSlicer"), .start = -1},
    {NAMED(Label2, Text, "tabSlicer"), .text = "Blending mode "},
    {NAMED(comboSliceBlend, Combo, "tabSlicer"), .start = -1},
    {NAMED(StaticText16, Text, "tabSlicer"), .text = "Blend %"},
    {NAMED(trackSliceBlend, Track, "tabSlicer"), .min = 10, .max = 100, .step = 10, .start = 100},
    {NAMED(btnSliceUnPreview, Button, "tabSlicer"), .text = "UnPreview",
     .wire = ON(btnSliceUnPreviewClick)},
    {NAMED(btnSlicePreview, Button, "tabSlicer"), .text = "Preview", .beside = true,
     .wire = ON(btnSlicePreviewClick)},

    {NAMED(panApply, Panel, "panMain")},
    {NAMED(progressPlug, Progress, "panApply"), .min = 0, .max = 100, .height = 17},
    {NAMED(Label3, Text, "panApply"), .text = "Blending mode "},
    {NAMED(comboBlend, Combo, "panApply"), .start = -1},
    {NAMED(StaticText7, Text, "panApply"), .text = "Blend out/in %"},
    {NAMED(trackBlend, Track, "panApply"), .min = 10, .max = 100, .step = 10, .start = 100},
    {NAMED(btnApply, Button, "panApply"), .text = "Run", .wire = ON(btnApplyClick)},
    {NAMED(btnUndo, Button, "panApply"), .text = "Undo", .beside = true, .wire = ON(btnUndoClick)},

    {NAMED(enView, View, "")},
    {NAMED(colorDialog, ColorDialog, "")},
};

#undef NAMED
#undef ON

}  // namespace

// The table as a span; BuildControls walks it twice in this order, once to build and place, once
// to wire.
std::span<const ControlRow> WindowControls() { return kControls; }
