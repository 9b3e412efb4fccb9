// TMultiSlider: construction, the indexed writers and reader, and the geometry shared by
// painting and input.
#include "controls/MultiSlider.h"

#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

// A whole number through a signed 32-bit integer, saturating; not-a-number gives 0. The
// integer has no negative zero, so a ceiling of -0.2 reads as plain 0.
double ThroughInt32(double whole) {
    if (std::isnan(whole)) return 0.0;
    return static_cast<int32_t>(std::clamp(whole, double(std::numeric_limits<int32_t>::min()),
                                           double(std::numeric_limits<int32_t>::max())));
}

// The member stored at an index of a writer's table, or null.
template <class Table>
auto Lookup(const Table& table, int index) -> decltype(table[0].second) {
    for (const auto& [i, field] : table)
        if (i == index) return field;
    return nullptr;
}

}  // namespace

TMultiSlider::TMultiSlider(QWidget* owner) : TCustomControl(owner) {
    FSliderRects = {};
    FDragOffset = {0, 0};
    FBitmap = std::make_unique<TBitmap>();
    FPosMin = 0;
    FPosMax = 1.0;
    FPosLeft = 0;
    FPosRight = 1.0;
    FFrequency = 0.2;
    FSliderSize = 19;
    FSliderMinHeight = 0;
    FHorizontal = true;
    FMargin = 10;
    FDragging = false;
    FVisualMinMax = true;
    FInverted = false;
    FColor = clWindow;
    FRangeColor = clHighlight;
    FRangeColor2 = clHighlight;
    FVisualMinMaxColor = clYellow;
    FShowCenter = true;
    FIntegerValues = false;
    FTickMarks = tmBottomRight;
    FCtl3D = true;
    FAutoSize = true;
    FShowArrows = true;
    FShowLabels = false;
    FShowSliderLabels = false;
    FDoubleBuffered = true;
    FVisualMinMaxDither = ds100;
    resize(200, 21);
    // Window style: a tab stop that also takes the focus on a click. The base control paints
    // opaquely (no parent background underneath) and holds the pointer during a left press;
    // a QWidget accepts child widgets, but the slider never gets any.
    setFocusPolicy(Qt::StrongFocus);
    OnMouseReleased = {};
    OnChange = {};
}

TMultiSlider::~TMultiSlider() {
    if (HoldsHook()) Application()->OnMessage = FOldAppMessage;
    FBitmap.reset();
}

void TMultiSlider::SetDProperty(int index, double value) {
    static constexpr std::pair<int, double TMultiSlider::*> kFields[] = {
        {ipPosMin, &TMultiSlider::FPosMin},       {ipPosMax, &TMultiSlider::FPosMax},
        {ipPosLeft, &TMultiSlider::FPosLeft},     {ipPosRight, &TMultiSlider::FPosRight},
        {ipVisualMin, &TMultiSlider::FVisualMin}, {ipVisualMax, &TMultiSlider::FVisualMax},
        {ipPosCenter, &TMultiSlider::FPosCenter}, {ipFrequency, &TMultiSlider::FFrequency},
    };
    if (auto field = Lookup(kFields, index)) this->*field = value;
    Invalidate();
}

void TMultiSlider::SetBProperty(int index, bool value) {
    static constexpr std::pair<int, bool TMultiSlider::*> kFields[] = {
        {ipDragging, &TMultiSlider::FDragging},
        {ipHorizontal, &TMultiSlider::FHorizontal},
        {ipVisualMinMax, &TMultiSlider::FVisualMinMax},
        {ipShowCenter, &TMultiSlider::FShowCenter},
        {ipInverted, &TMultiSlider::FInverted},
        {ipCtl3D, &TMultiSlider::FCtl3D},
        {ipIntegerValues, &TMultiSlider::FIntegerValues},
        {ipAutoSize, &TMultiSlider::FAutoSize},
        {ipShowArrows, &TMultiSlider::FShowArrows},
        {ipShowLabels, &TMultiSlider::FShowLabels},
        {ipShowSliderLabels, &TMultiSlider::FShowSliderLabels},
        {ipDoubleBuffered, &TMultiSlider::FDoubleBuffered},
    };
    if (auto field = Lookup(kFields, index)) this->*field = value;
    if (index == ipAutoSize || index == ipShowLabels || index == ipShowSliderLabels) Resize();
    Invalidate();
}

void TMultiSlider::SetCProperty(int index, TColor value) {
    static constexpr std::pair<int, TColor TMultiSlider::*> kFields[] = {
        {ipColor, &TMultiSlider::FColor},
        {ipRangeColor, &TMultiSlider::FRangeColor},
        {ipVisualMinMaxColor, &TMultiSlider::FVisualMinMaxColor},
        {ipRangeColor2, &TMultiSlider::FRangeColor2},
    };
    if (auto field = Lookup(kFields, index)) this->*field = value;
    Invalidate();
}

void TMultiSlider::SetIProperty(int index, int value) {
    static constexpr std::pair<int, int32_t TMultiSlider::*> kFields[] = {
        {ipSliderSize, &TMultiSlider::FSliderSize},
        {ipSliderMinHeight, &TMultiSlider::FSliderMinHeight},
    };
    if (auto field = Lookup(kFields, index)) {
        this->*field = value;
        Resize();
    }
    Invalidate();
}

void TMultiSlider::SetTickMarks(TTickMarks value) {
    FTickMarks = value;
    Resize();
    Invalidate();
}

void TMultiSlider::SetVisualMinMaxStyle(TBrushStyle value) {
    FVisualMinMaxStyle = value;
    FVisualMinMaxDither = ds100;
    Invalidate();
}

void TMultiSlider::SetVisualDitherStyle(TDitherStyle value) {
    FVisualMinMaxDither = value;
    FVisualMinMaxStyle = bsSolid;
    Invalidate();
}

double TMultiSlider::GetDProperty(int index) const {
    static constexpr std::pair<int, double TMultiSlider::*> kPlain[] = {
        {ipPosMin, &TMultiSlider::FPosMin},
        {ipPosMax, &TMultiSlider::FPosMax},
        {ipVisualMin, &TMultiSlider::FVisualMin},
        {ipVisualMax, &TMultiSlider::FVisualMax},
    };
    switch (index) {
    case ipPosLeft: return FIntegerValues ? ThroughInt32(std::floor(FPosLeft)) : FPosLeft;
    case ipPosRight: return FIntegerValues ? ThroughInt32(std::ceil(FPosRight)) : FPosRight;
    // nearbyint rounds in the default mode: to nearest, ties to even.
    case ipPosCenter: return FIntegerValues ? std::nearbyint(FPosCenter) : FPosCenter;
    default: break;
    }
    auto field = Lookup(kPlain, index);
    return field ? this->*field : 0.0;
}

int TMultiSlider::GetWindowCoord(double value) const {
    return slider::WindowCoord(LastPaintScale(), value);
}

double TMultiSlider::GetSliderPos(int pixel) const {
    return slider::SliderPos(LastPaintScale(), pixel);
}

TRect TMultiSlider::GetSliderRect() const {
    TRect r{0, 0, width(), height()};
    const int thickness =
        std::clamp(std::max(FSliderSize, FSliderMinHeight), -kThicknessLimit, kThicknessLimit);
    const bool front = FTickMarks == tmTopLeft || FTickMarks == tmBoth;
    if (FHorizontal) {
        r.Bottom = r.Top + thickness;
        if (front) r = {r.Left, r.Top + 8, r.Right, r.Bottom + 8};
    } else {
        r.Right = r.Left + thickness;
        if (front) r = {r.Left + 6, r.Top, r.Right + 6, r.Bottom};
    }
    return r;
}

TRect TMultiSlider::GetBoundsRect() const {
    TRect b = GetSliderRect();
    b.Left = 0;
    b.Top = 0;
    const TCanvas& canvas = *FBitmap->Canvas();
    if (FShowLabels) {
        if (FHorizontal)
            b.Bottom += canvas.TextHeight("123") + 2;
        else
            b.Right += canvas.TextWidth(GetFormatString(FPosMax)) + 3;
    }
    if (FTickMarks == tmBottomRight || FTickMarks == tmBoth) {
        if (FHorizontal)
            b.Bottom += 6;
        else
            b.Right += 8;
    }
    return b;
}

// The height (vertical: the width) follows the bounds rectangle; the other side stays. No
// more of a band than the screen's work area can show is made room for, so a huge
// SliderSize cannot make a huge control (and off-screen bitmap).
void TMultiSlider::Resize() {
    if (!FAutoSize) return;
    const TRect b = GetBoundsRect();
    if (FHorizontal)
        resize(width(), std::clamp(b.Height(), 0, std::max(TScreen::WorkAreaHeight(), 0)));
    else
        resize(std::clamp(b.Width(), 0, std::max(TScreen::WorkAreaWidth(), 0)), height());
}

bool TMultiSlider::CanFocus() const { return true; }

// "%.0f" or "%.2f" as printf formats them in the C locale: the texts do not follow the user's
// decimal separator (QApplication sets the process locale from the environment).
std::string TMultiSlider::GetFormatString(double value) const {
    char text[400];  // %.2f of the largest double needs 312 characters
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                      FIntegerValues ? 0 : 2);
    return std::string(text, result.ptr);
}

void Register() {}
