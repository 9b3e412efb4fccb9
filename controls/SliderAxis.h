// The slider's two painting orientations as one: positions are given along the track (a) and
// across it (c), and a vertical slider exchanges x and y. The few places where the vertical
// image is not a plain transposition of the horizontal one are fields here.
#pragma once

#include "controls/MultiSlider.h"

struct TMultiSlider::Axis {
    bool vertical;
    int flatTrackInset;  // the flat track's ends move in by this many pixels
    int plainFillNear;   // the plain range fill spans c = top + near .. top + c - far
    int plainFillFar;
    int centreArrowLeft;  // the centre arrows' bases along the thumb, relative to m / 2
    int centreArrowRight;
    int labelBandStep;  // the label band moves by this after the bottom or right ticks

    TRect Rect(int a1, int c1, int a2, int c2) const {
        return vertical ? TRect{c1, a1, c2, a2} : TRect{a1, c1, a2, c2};
    }
    TPoint Point(int a, int c) const { return vertical ? TPoint{c, a} : TPoint{a, c}; }
    int AlongStart(const TRect& r) const { return vertical ? r.Top : r.Left; }
    int AlongEnd(const TRect& r) const { return vertical ? r.Bottom : r.Right; }
    int CrossStart(const TRect& r) const { return vertical ? r.Left : r.Top; }
    int CrossEnd(const TRect& r) const { return vertical ? r.Right : r.Bottom; }
};

inline constexpr TMultiSlider::Axis kHorizontalAxis{false, 0, 4, 3, -2, 0, 6};
inline constexpr TMultiSlider::Axis kVerticalAxis{true, 1, 2, 1, -1, 1, 8};
