// Every control of the window by name: its kind, texts, items, range, tick step and start
// value, as the user first sees them after construction.
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "plugin/NameTables.h"
#include "plugin/RadioGroup.h"

namespace {

// The kind decides which widget class Check casts to and which fields of Expect it compares.
enum class Kind {
    Label,
    List,
    Combo,
    Mask,
    Spin,
    FloatSpin,
    Track,
    Check,
    Radio,
    Button,
    Group,
    Range,
    Shape,
    Progress,
    Panel,
    Pages,
    Sheet,
    View,
    Dialog,
};

using Items = std::vector<std::string>;

// One row of kControls. A kind reads only the fields it needs, and the rest stay at their
// defaults. Start is an index for lists, combos and radio groups, a nonzero-means-checked flag for
// check boxes, and a colour for shapes.
struct Expect {
    const char* name;
    Kind kind;
    std::string text = "";  // caption, title, or a mask edit's number
    Items items = {};
    double min = 0, max = 0, step = 0;
    double start = 0;  // value, item, checked, left thumb, brush colour
    double right = 0;  // right thumb
    bool enabled = true;
};

// The position of each name must equal the library's filter value. NameTables checks this; for
// example, rfBicubic indexes "Bicubic", the twelfth entry.
const Items kResampleNames = {"None",    "Triangle",   "Hermite",  "Bell",
                              "BSpline", "Lanczos3",   "Mitchell", "Nearest",
                              "Linear",  "FastLinear", "Bilinear", "Bicubic"};
// The same list fills both the slice blend combo and the apply-panel blend combo, and each
// position is the library's blend value. For example, ielMAX is "Lighten" and ielMIN is "Darken".
const Items kBlendNames = {"Normal",
                           "Add",
                           "Sub",
                           "Divide",
                           "Multiply",
                           "OR",
                           "AND",
                           "XOR",
                           "Lighten",
                           "Darken",
                           "Average",
                           "Screen",
                           "Negation",
                           "Exclusion",
                           "Overlay",
                           "HardLight",
                           "SoftLight",
                           "XFader",
                           "ColorEdge",
                           "ColorBurn",
                           "InverseColorDodge",
                           "InverseColorBurn",
                           "SoftDodge",
                           "SoftBurn",
                           "Reflect",
                           "Glow",
                           "Freeze",
                           "Eat",
                           "Subtractive",
                           "Interpolation",
                           "Stamp",
                           "Red",
                           "Green",
                           "Blue",
                           "Hue",
                           "Saturation",
                           "Color",
                           "Luminosity",
                           "StereoBW",
                           "StereoColor",
                           "StereoColorDubois",
                           "StereoEven",
                           "StereoOdd",
                           "Luminosity 2"};

// Each name must be the widget's objectName, because the test finds widgets by name. Fields are
// filled by position in this order: text, items, min, max, step, start, right, enabled. For
// example, the trackKernelMiddle row means range 0 to 200, ticks every 10, value 90. The
// chkSliceBorder row has start 1, so it starts ticked. Only chkSliceResizeRange and
// trackSliceResize start disabled.
const Expect kControls[] = {
    {"panMain", Kind::Panel},
    {"gbxTop", Kind::Group, "Tesselating mode"},
    {"listMode",
     Kind::List,
     "",
     {"Kernel based remapper", "Local gradient warping", "Grid slice -  move and resize"}},
    {"pageParams", Kind::Pages},
    {"tabKernel", Kind::Sheet},
    {"tabSlicer", Kind::Sheet},
    {"tabLGradient", Kind::Sheet},
    {"panApply", Kind::Panel},
    {"enView", Kind::View},
    {"colorDialog", Kind::Dialog},
    // kernel page
    {"StaticText1", Kind::Label, "Tesselation kernel "},
    {"comboKernels",
     Kind::Combo,
     "",
     {"Glassy effect outside", "Glassy effect inside", "Dark cells ", "Light cells",
      "Soft diagonal smudge", "Hard diagonal smudge", "Diagonal disorder", "Custom kernel"}},
    {"panKernel", Kind::Group, ""},
    {"cxMaskEdit1", Kind::Mask, "1"},
    {"cxMaskEdit2", Kind::Mask, "1"},
    {"cxMaskEdit3", Kind::Mask, "1"},
    {"cxMaskEdit4", Kind::Mask, "1"},
    {"cxMaskEdit5", Kind::Mask, "90"},
    {"cxMaskEdit6", Kind::Mask, "1"},
    {"cxMaskEdit7", Kind::Mask, "1"},
    {"cxMaskEdit8", Kind::Mask, "1"},
    {"cxMaskEdit9", Kind::Mask, "1"},
    {"StaticText2", Kind::Label, "Middle element value"},
    {"trackKernelMiddle", Kind::Track, "", {}, 0, 200, 10, 90},
    // shared remap parameters
    {"panC1", Kind::Group, ""},
    {"StaticText13", Kind::Label, "Repeat"},
    {"trackC1Repeater", Kind::Track, "", {}, 1, 20, 2, 1},
    {"chkC1RemapIntensity", Kind::Check, "Remap intensity image after each step"},
    {"chkC1BlendRepeat", Kind::Check, "Blend on each step "},
    {"StaticText3", Kind::Label, "X booster"},
    {"trackC1BoostX", Kind::Track, "", {}, 1, 200, 10, 1},
    {"StaticText4", Kind::Label, "Y booster"},
    {"trackC1BoostY", Kind::Track, "", {}, 1, 200, 10, 1},
    {"StaticText8", Kind::Label, "Use intensity from"},
    {"comboC1InputImage", Kind::Combo, "", {"Input image", "Background tile", "Mask", "Contour"}},
    {"StaticText9", Kind::Label, "Interpolation"},
    {"comboC1Interpolation", Kind::Combo, "", {"Nearest neighbour", "Linear", "Cubic"}, 0, 0, 0, 1},
    {"trackC1Range", Kind::Range, "", {}, 0, 255, 20, 0, 255},
    {"chkC1RangeOutside", Kind::Check, "Range outside (red area)"},
    // gradient page
    {"StaticText14", Kind::Label, "Predefined"},
    {"comboLGradientType",
     Kind::Combo,
     "",
     {"Sharpen image", "Soften image", "Pastel Haze", "Pastel Haze with heavy myopia", "Custom"}},
    {"StaticText10", Kind::Label, "Displacement value"},
    {"editLGradientAdd", Kind::FloatSpin, "", {}, -0.99999, 0.99999, 0.1, 0.4},
    {"rgLGradientVariation",
     Kind::Radio,
     "Displacement variation",
     {"Fixed value only", "Multiply with normalized gradient value (NGV)",
      "Multiply with 1.0 - NGV"}},
    // grid slice page
    {"StaticText5", Kind::Label, "Tiles X"},
    {"editSliceTilesX", Kind::Spin, "", {}, 2, 999, 0, 20},
    {"StaticText6", Kind::Label, "Tiles Y"},
    {"editSliceTilesY", Kind::Spin, "", {}, 2, 999, 0, 20},
    {"StaticText11", Kind::Label, "Gap size"},
    {"trackSliceGap", Kind::Track, "", {}, -40, 40, 6, 2},
    {"StaticText12", Kind::Label, "Random XY"},
    {"trackSliceRandomXY", Kind::Track, "", {}, 0, 20, 2, 1},
    {"chkSliceResize", Kind::Check, "Resize tiles %"},
    {"chkSliceResizeRange", Kind::Check, "Random in range", {}, 0, 0, 0, 0, 0, false},
    {"trackSliceResize", Kind::Range, "", {}, -100, 100, 20, -100, 100, false},
    {"chkSliceColor", Kind::Check, "Fill gaps with color"},
    {"shpSliceColor", Kind::Shape, "", {}, 0, 0, 0, clWhite},
    {"chkSliceBorder", Kind::Check, "Draw tile border", {}, 0, 0, 0, 1},
    {"shpSliceBorder", Kind::Shape, "", {}, 0, 0, 0, clBlack},
    {"StaticText15", Kind::Label, "Pen size"},
    {"editSliceBorderSize", Kind::Spin, "", {}, 1, 20, 0, 2},
    {"Label1", Kind::Label, "Resample filter"},
    {"comboSliceResample", Kind::Combo, "", kResampleNames},
    {"Label2", Kind::Label, "Blending mode "},
    {"comboSliceBlend", Kind::Combo, "", kBlendNames},
    {"StaticText16", Kind::Label, "Blend %"},
    {"trackSliceBlend", Kind::Track, "", {}, 10, 100, 10, 100},
    {"btnSliceUnPreview", Kind::Button, "UnPreview"},
    {"btnSlicePreview", Kind::Button, "Preview"},
    // apply panel
    {"progressPlug", Kind::Progress, "", {}, 0, 100, 0, 0},
    {"Label3", Kind::Label, "Blending mode "},
    {"comboBlend", Kind::Combo, "", kBlendNames},
    {"StaticText7", Kind::Label, "Blend out/in %"},
    {"trackBlend", Kind::Track, "", {}, 10, 100, 10, 100},
    {"btnApply", Kind::Button, "Run"},
    {"btnUndo", Kind::Button, "Undo"},
};

template <class T>
T* As(QWidget* w) {
    // On a class mismatch, this records a non-fatal failure saying "wrong kind" and returns null.
    auto* typed = dynamic_cast<T*>(w);
    EXPECT_NE(typed, nullptr) << "wrong kind";
    return typed;
}

Items ComboItems(const QComboBox* c) {
    Items items;
    for (int i = 0; i < c->count(); ++i) items.push_back(c->itemText(i).toStdString());
    return items;
}

Items ListItems(const QListWidget* l) {
    Items items;
    for (int i = 0; i < l->count(); ++i) items.push_back(l->item(i)->text().toStdString());
    return items;
}

// The names come back in the order findChildren returns the buttons, and the expected list is
// compared in that order.
Items RadioItems(const QGroupBox* g) {
    Items items;
    for (const QRadioButton* b : g->findChildren<QRadioButton*>())
        items.push_back(b->text().toStdString());
    return items;
}

// Every kind casts to its widget class and compares only its own fields. The enabled state is then
// checked for all kinds after the switch.
void Check(const Expect& e, QWidget* w) {
    switch (e.kind) {
    case Kind::Label: EXPECT_EQ(As<QLabel>(w)->text().toStdString(), e.text); break;
    case Kind::List: {
        auto* list = As<QListWidget>(w);
        EXPECT_EQ(ListItems(list), e.items);
        // The list's default start of 0 means it opens on the first row, the kernel mode.
        EXPECT_EQ(list->currentRow(), e.start);
        break;
    }
    case Kind::Combo: {
        auto* combo = As<QComboBox>(w);
        // Every combo must be a plain drop-down that the user cannot type into.
        EXPECT_FALSE(combo->isEditable());
        EXPECT_EQ(ComboItems(combo), e.items);
        EXPECT_EQ(combo->currentIndex(), e.start);
        break;
    }
    case Kind::Mask: {
        auto* edit = As<QLineEdit>(w);
        // The displayed text is trimmed before comparing, and all nine mask edits must be 49
        // pixels wide.
        EXPECT_EQ(edit->displayText().trimmed().toStdString(), e.text);
        EXPECT_EQ(edit->width(), 49);
        break;
    }
    case Kind::Spin: {
        auto* spin = As<QSpinBox>(w);
        EXPECT_EQ(spin->minimum(), e.min);
        EXPECT_EQ(spin->maximum(), e.max);
        EXPECT_EQ(spin->value(), e.start);
        break;
    }
    case Kind::FloatSpin: {
        auto* spin = As<QDoubleSpinBox>(w);
        EXPECT_DOUBLE_EQ(spin->minimum(), e.min);
        EXPECT_DOUBLE_EQ(spin->maximum(), e.max);
        EXPECT_DOUBLE_EQ(spin->singleStep(), e.step);
        EXPECT_DOUBLE_EQ(spin->value(), e.start);
        EXPECT_EQ(spin->text(), "0.4");  // "0.#####"
        break;
    }
    case Kind::Track: {
        auto* track = As<QSlider>(w);
        EXPECT_EQ(track->minimum(), e.min);
        EXPECT_EQ(track->maximum(), e.max);
        EXPECT_EQ(track->tickInterval(), e.step);
        // Ticks must be visible, on whichever side.
        EXPECT_NE(track->tickPosition(), QSlider::NoTicks);
        EXPECT_EQ(track->value(), e.start);
        break;
    }
    case Kind::Check: {
        auto* check = As<QCheckBox>(w);
        EXPECT_EQ(check->text().toStdString(), e.text);
        EXPECT_EQ(check->isChecked(), e.start != 0);
        break;
    }
    case Kind::Radio: {
        auto* group = As<QGroupBox>(w);
        EXPECT_EQ(group->title().toStdString(), e.text);
        EXPECT_EQ(RadioItems(group), e.items);
        EXPECT_EQ(RadioIndex(group), e.start);
        break;
    }
    case Kind::Button: EXPECT_EQ(As<QPushButton>(w)->text().toStdString(), e.text); break;
    case Kind::Group: EXPECT_EQ(As<QGroupBox>(w)->title().toStdString(), e.text); break;
    case Kind::Range: {
        auto* range = As<TMultiSlider>(w);
        EXPECT_EQ(range->PosMin(), e.min);
        EXPECT_EQ(range->PosMax(), e.max);
        EXPECT_EQ(range->Frequency(), e.step);
        EXPECT_EQ(range->PosLeft(), e.start);
        EXPECT_EQ(range->PosRight(), e.right);
        // The remaining properties hold for both range sliders, so they are fixed here rather than
        // taken from the row.
        EXPECT_TRUE(range->IntegerValues());
        EXPECT_TRUE(range->ShowLabels());
        EXPECT_TRUE(range->ShowSliderLabels());
        EXPECT_FALSE(range->Ctl3D());
        EXPECT_EQ(range->Color(), clRed);
        EXPECT_EQ(range->RangeColor(), clHighlight);
        EXPECT_EQ(range->RangeColor2(), clHighlight);
        EXPECT_EQ(range->VisualMinMaxColor(), clYellow);
        break;
    }
    case Kind::Shape: {
        auto* shape = As<TShape>(w);
        EXPECT_EQ(shape->BrushColor(), static_cast<TColor>(e.start));
        // Both colour shapes have the same 99 by 25 size.
        EXPECT_EQ(shape->size(), QSize(99, 25));
        break;
    }
    case Kind::Progress: {
        auto* bar = As<QProgressBar>(w);
        EXPECT_EQ(bar->minimum(), e.min);
        EXPECT_EQ(bar->maximum(), e.max);
        EXPECT_EQ(bar->value(), e.start);
        break;
    }
    // For panels, pages and the view, only the widget class is checked.
    case Kind::Panel: As<TPanel>(w); break;
    case Kind::Pages: As<QStackedWidget>(w); break;
    // A sheet is recognised by being a direct child of a stacked widget, not by its own class.
    case Kind::Sheet: EXPECT_NE(dynamic_cast<QStackedWidget*>(w->parentWidget()), nullptr); break;
    case Kind::View: As<TImageEnVect>(w); break;
    case Kind::Dialog:
        // The colour dialog must not offer an alpha channel, so picked colours stay opaque.
        EXPECT_FALSE(As<QColorDialog>(w)->testOption(QColorDialog::ShowAlphaChannel));
        break;
    }
    EXPECT_EQ(w->isEnabled(), e.enabled);
}

}  // namespace

TEST_F(WindowTest, EveryControlStartsAsDesigned) {
    for (const Expect& e : kControls) {
        SCOPED_TRACE(e.name);
        // findChild searches all descendants by object name. ASSERT_NE stops the test at the first
        // name that is missing.
        QWidget* w = window->findChild<QWidget*>(e.name);
        ASSERT_NE(w, nullptr);
        Check(e, w);
    }
}

// After construction, the window sits in kernel mode with the shared remap panel on the kernel
// sheet. The view is hidden, and AutoSize makes the window exactly as wide as panMain, 298 pixels.
// There is no grid and no engine image until a show or a slice selection.
TEST_F(WindowTest, StartsInTheKernelModeFittedToItsLeftColumn) {
    EXPECT_EQ(window->Caption(), "Tesselator v1.0");
    EXPECT_TRUE(window->windowFlags() & Qt::Tool);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->FormStyle(), fsStayOnTop);
    EXPECT_EQ(window->font().family(), "DejaVu Sans");
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->pageParams->currentWidget(), window->tabKernel);
    EXPECT_EQ(window->panC1->parentWidget(), window->tabKernel);
    EXPECT_TRUE(window->enView->isHidden());
    EXPECT_TRUE(window->AutoSize());
    EXPECT_EQ(window->Width(), 298);
    EXPECT_EQ(window->panMain->width(), 298);
    EXPECT_EQ(window->grid, nullptr);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->image, nullptr);
    EXPECT_TRUE(window->trackSliceResize->ShowCenter());
    EXPECT_EQ(window->trackSliceResize->PosCenter(), 0);
    EXPECT_FALSE(window->trackC1Range->ShowCenter());
}

TEST_F(WindowTest, KernelCellsAreTheNineMaskEditsRowByRow) {
    for (int i = 0; i < 9; ++i) {
        // kernelEdits[i] is cxMaskEdit(i + 1), so index row * 3 + column picks a cell and index 4
        // is the middle one.
        EXPECT_EQ(window->kernelEdits[i]->objectName(), QString("cxMaskEdit%1").arg(i + 1));
    }
    EXPECT_EQ(window->kernelEdits[4], window->cxMaskEdit5);
    // Outer cells take a sign or a digit in each of four places, the middle one three digits.
    Cell(0)->setText("-10");
    EXPECT_EQ(CellText(0), "-10");
    Cell(4)->setText("-12");
    // The middle cell takes no sign, so "-12" becomes "12", while the outer cell keeps "-10".
    EXPECT_EQ(CellText(4), "12");
}

// Indexing the tables with library enum values checks that each position really is that value's
// name.
TEST(NameTables, PositionsAreTheImagingValues) {
    EXPECT_EQ(ResampleFilterNames.size(), kResampleNames.size());
    for (size_t i = 0; i < kResampleNames.size(); ++i)
        EXPECT_EQ(ResampleFilterNames[i], kResampleNames[i]);
    ASSERT_EQ(BlendModeNames.size(), kBlendNames.size());
    for (size_t i = 0; i < kBlendNames.size(); ++i) EXPECT_EQ(BlendModeNames[i], kBlendNames[i]);
    EXPECT_STREQ(ResampleFilterNames[rfBicubic], "Bicubic");
    EXPECT_STREQ(BlendModeNames[ielDiv], "Divide");
    EXPECT_STREQ(BlendModeNames[ielMAX], "Lighten");
    EXPECT_STREQ(BlendModeNames[ielMIN], "Darken");
    EXPECT_STREQ(BlendModeNames[ielLuminosity2], "Luminosity 2");
}
