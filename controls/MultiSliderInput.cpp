// Mouse and keyboard input of TMultiSlider: drags of a thumb, the centre or the whole range,
// arrow-key steps of one track pixel, and the application hook held while focused.
#include <algorithm>
#include <cmath>

#include "controls/MultiSlider.h"

namespace {

TPoint Centre(const TRect& r) {
    return {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
}

// Track pixel index: the integer part toward zero, saturating; not-a-number gives -1, which
// every range check rejects.
int64_t TruncIndex(double v) {
    if (std::isnan(v)) return -1;
    return static_cast<int64_t>(std::clamp(v, -9.0e15, 9.0e15));
}

struct ArrowKeys {
    uint16_t increment;
    uint16_t decrement;
};

// By [Horizontal][Inverted].
constexpr ArrowKeys kArrowKeys[2][2] = {
    {{VK_DOWN, VK_UP}, {VK_UP, VK_DOWN}},
    {{VK_RIGHT, VK_LEFT}, {VK_LEFT, VK_RIGHT}},
};

}  // namespace

// Hit test in the order first thumb, second thumb, centre thumb (when shown), gap between the
// thumbs; the drag offset is the press point minus the centre of what was grabbed (for the
// gap: of the thumb that shows PosLeft).
void TMultiSlider::MouseDown(TMouseButton, TShiftState, int x, int y) {
    SetFocus();  // no form designer exists here, so the focus is always taken
    Invalidate();
    if (FDragging) return;
    const TRect& first = FSliderRects[0];
    const TRect& second = FSliderRects[1];
    const TRect gap = FHorizontal
                          ? TRect{first.Right + 1, 0, second.Left - 1, GetSliderRect().Bottom}
                          : TRect{0, first.Bottom + 1, first.Right, second.Top - 1};
    struct Target {
        const TRect& area;
        bool active;
        int32_t slider;
        const TRect& anchor;
    };
    const Target targets[] = {
        {first, true, dtFirstThumb, first},
        {second, true, dtSecondThumb, second},
        {FSliderRects[2], FShowCenter, dtCenterThumb, FSliderRects[2]},
        {gap, true, dtRange, FInverted ? second : first},
    };
    for (const Target& t : targets) {
        if (!t.active || !t.area.Contains({x, y})) continue;
        const TPoint anchor = Centre(t.anchor);
        FDragging = true;
        FActiveSlider = t.slider;
        FDragOffset = {slider::SaturatedDifference(x, anchor.X),
                       slider::SaturatedDifference(y, anchor.Y)};
        break;
    }
    Fire(OnMousePressed);
}

void TMultiSlider::MouseMove(TShiftState, int x, int y) {
    if (!FDragging) return;
    const int p = FHorizontal ? slider::SaturatedDifference(x, FDragOffset.X)
                              : slider::SaturatedDifference(y, FDragOffset.Y);
    const double v = GetSliderPos(p);
    // The first thumb shows PosRight on an inverted slider, the second PosLeft.
    int32_t slot = FActiveSlider;
    if (FInverted && slot == dtFirstThumb)
        slot = dtSecondThumb;
    else if (FInverted && slot == dtSecondThumb)
        slot = dtFirstThumb;
    bool changed = false;
    switch (slot) {
    case dtFirstThumb: changed = MoveLeftTo(v); break;
    case dtSecondThumb: changed = MoveRightTo(v); break;
    case dtRange: changed = MoveRangeTo(v); break;
    case dtCenterThumb: changed = MoveCenterTo(v); break;
    default: break;
    }
    Invalidate();
    if (changed) Fire(OnChange);
}

void TMultiSlider::MouseUp(TMouseButton, TShiftState, int, int) {
    if (!FDragging) return;
    FDragging = false;
    Invalidate();
    Fire(OnMouseReleased);
}

// Stopped by the other thumb first and by PosMin second; pushes the centre along.
bool TMultiSlider::MoveLeftTo(double v) {
    const double old = FPosLeft;
    FPosLeft = v;
    if (FPosLeft >= FPosRight) FPosLeft = FPosRight;
    if (FPosLeft <= FPosMin) FPosLeft = FPosMin;
    if (FPosCenter <= FPosLeft) FPosCenter = FPosLeft;
    return FPosLeft != old;
}

bool TMultiSlider::MoveRightTo(double v) {
    const double old = FPosRight;
    FPosRight = v;
    if (FPosRight <= FPosLeft) FPosRight = FPosLeft;
    if (FPosRight >= FPosMax) FPosRight = FPosMax;
    if (FPosCenter >= FPosRight) FPosCenter = FPosRight;
    return FPosRight != old;
}

// The range keeps its width and the centre its distance from PosLeft, within the range. Sums
// saturate, so thumbs written far outside the scale still give finite positions.
bool TMultiSlider::MoveRangeTo(double v) {
    using slider::Saturated;
    const double old = FPosLeft;
    const double width = Saturated(FPosRight - FPosLeft);
    const double offset = Saturated(FPosCenter - FPosLeft);
    FPosLeft = v;
    FPosRight = Saturated(FPosLeft + width);
    if (FPosLeft < FPosMin) {
        FPosLeft = FPosMin;
        FPosRight = Saturated(FPosLeft + width);
    }
    if (FPosRight > FPosMax) {
        FPosRight = FPosMax;
        FPosLeft = Saturated(FPosRight - width);
    }
    FPosCenter = Saturated(FPosLeft + offset);
    if (FPosCenter < FPosLeft)
        FPosCenter = FPosLeft;
    else if (FPosCenter > FPosRight)
        FPosCenter = FPosRight;
    return FPosLeft != old;
}

bool TMultiSlider::MoveCenterTo(double v) {
    const double old = FPosCenter;
    FPosCenter = v;
    if (FPosCenter <= FPosLeft) FPosCenter = FPosLeft;
    if (FPosCenter >= FPosRight) FPosCenter = FPosRight;
    return FPosCenter != old;
}

void TMultiSlider::ClampCenter() {
    if (FPosCenter < FPosLeft) FPosCenter = FPosLeft;
    if (FPosCenter > FPosRight) FPosCenter = FPosRight;
}

// One step is one track pixel, (PosMax - PosMin) / FTrackLength; a value's index is
// trunc((x - PosMin) / step + 0.5). Ctrl steps the centre; otherwise both thumbs, or with
// Shift PosRight alone, move when the new indices satisfy 0 <= l <= r <= FTrackLength. A step
// that overshoots the double range stops at its largest finite value.
void TMultiSlider::KeyDown(uint16_t& key, TShiftState shift) {
    using slider::Saturated;
    const ArrowKeys keys = kArrowKeys[FHorizontal][FInverted];
    if (key != keys.increment && key != keys.decrement) return;
    if (FTrackLength <= 0) return;
    const double step = (FPosMax - FPosMin) / FTrackLength;
    if (step == 0 || !std::isfinite(step)) return;
    const int64_t dir = key == keys.increment ? 1 : -1;
    auto index = [&](double x) { return TruncIndex((x - FPosMin) / step + 0.5); };
    if (shift & ssCtrl) {
        const int64_t c = index(FPosCenter) + dir;
        if (c >= 0) {
            FPosCenter = Saturated(FPosMin + double(c) * step);
            ClampCenter();
        }
    } else {
        int64_t l = index(FPosLeft);
        const int64_t r = index(FPosRight) + dir;
        if (!(shift & ssShift)) l += dir;
        if (0 <= l && l <= r && r <= FTrackLength) {
            const double offset = Saturated(FPosCenter - FPosLeft);
            FPosLeft = Saturated(FPosMin + double(l) * step);
            FPosRight = Saturated(FPosMin + double(r) * step);
            FPosCenter = Saturated(FPosLeft + offset);
            ClampCenter();
        }
    }
    Invalidate();
    key = 0;
    Fire(OnChange);
}

bool TMultiSlider::HoldsHook() const {
    return Application()->OnMessage ==
           TMessageEvent::Bind<&TMultiSlider::AppMessageHandler>(const_cast<TMultiSlider*>(this));
}

// Focus gained installs the hook, saving the handler it replaces (unless the hook is already
// this control's, so that the saved handler is never the control itself); focus lost puts the
// saved handler back. A key-down goes to KeyDown only.
void TMultiSlider::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_SETFOCUS:
        Invalidate();
        if (!HoldsHook()) {
            FOldAppMessage = Application()->OnMessage;
            Application()->OnMessage = TMessageEvent::Bind<&TMultiSlider::AppMessageHandler>(this);
        }
        TCustomControl::WndProc(message);
        break;
    case WM_KILLFOCUS:
        Invalidate();
        Application()->OnMessage = FOldAppMessage;
        TCustomControl::WndProc(message);
        break;
    case WM_KEYDOWN: DoKeyDown(message); break;
    default: TCustomControl::WndProc(message); break;
    }
}

// Key-downs other than Tab go to KeyDown first; handled when KeyDown took the key.
void TMultiSlider::AppMessageHandler(tagMSG& msg, bool& handled) {
    if (msg.message != WM_KEYDOWN) return;
    uint16_t key = static_cast<uint16_t>(msg.wParam & 0xFFFF);
    if (key == VK_TAB) return;
    KeyDown(key, KeyDataToShiftState(msg.lParam));
    handled = key == 0;
}
