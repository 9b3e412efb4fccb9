// The range slider's arithmetic as functions of plain values: value <-> pixel along the track,
// the margin and thumb sums of the track painter, and the saturating steps that keep pointer
// offsets and positions finite. TMultiSlider calls them with the values of its last paint.
#pragma once

#include <cstdint>

namespace slider {

// The scale as the last paint laid it out: PosMin .. PosMax over trackLength pixels starting
// `margin` pixels into the slider rectangle, reversed when inverted.
struct Scale {
    double posMin;
    double posMax;
    bool inverted;
    int margin;
    int trackLength;
};

// pixel = margin + trunc(t * trackLength + 0.5), t = (value - posMin) / span, or
// (posMax - value) / span when inverted, taken in halves when finite ends have a span beyond
// the double range. An empty span or a value that is not a number maps to t = 0; the pixel
// saturates at +-2^28, far enough out that no sum of pixels overflows.
int WindowCoord(const Scale& scale, double value);

// value = posMin + t * span (posMax - t * span when inverted), t = (pixel - margin) /
// trackLength; a track of no length maps every pixel to t = 0. When the scale's ends are
// finite but the span or the product overflows, the same line is taken in halves and the
// value saturates at the double range, so it stays finite.
double SliderPos(const Scale& scale, int pixel);

// What the track painter derives from the slider rectangle: with C the band's cross size and
// c its odd form (C, or C - 1 when even), margin m = min(sliderSize, c) * 3 / 4 (sliderSize
// bounded by +-thicknessLimit), halfThumb m / 2, trackLength = along length - 2m.
struct Track {
    int cross;     // C
    int oddCross;  // c
    int margin;    // m
    int halfThumb;
    int trackLength;
};
Track TrackOf(int sliderSize, int crossSize, int alongLength, int thicknessLimit);

// A stretch along the track, [start, end).
struct Span {
    int start;
    int end;
    friend bool operator==(const Span&, const Span&) = default;
};

// A side thumb at pixel p: p - h2 .. p + h2. The centre thumb: pc - h2 .. pc - h2 + m.
Span SideThumb(int p, const Track& track);
Span CentreThumb(int pc, const Track& track);
// The range fill between the thumbs at p1 and p2: p1 + h2 .. p2 - h2 + 1; split at the centre
// thumb pc into p1 + h2 .. pc - h2 + 1 and pc - h2 + m .. p2 - h2 + 1.
Span RangeFill(int p1, int p2, const Track& track);
Span RangeBeforeCentre(int p1, int pc, const Track& track);
Span RangeAfterCentre(int pc, int p2, const Track& track);
// The visual band from the pixels a (VisualMin) and b (VisualMax), clipped to the gap
// between the thumbs: a = max(a, p1 + h2), b = min(b, p2 - h2 + 1), or when inverted
// a = min(a, p2 - h2), b = max(b, p1 + h2 + 1); then ordered.
Span VisualBand(int a, int b, int p1, int p2, bool inverted, const Track& track);

// The dots of a dithered band: columns along = firstAlong, firstAlong + step, ... up to
// lastAlong inclusive, on the grid anchored at 0 inside the band and up to the screen's work
// area; rows cross = firstCross, firstCross + step, ... below crossEnd, from top + 5 while
// below top + C - 5. Both stop at what the control shows (shownAlong x shownCross pixels), so
// a band thicker than the control costs no more than one the control's size.
struct DotGrid {
    int firstAlong;
    int lastAlong;
    int firstCross;
    int crossEnd;
    friend bool operator==(const DotGrid&, const DotGrid&) = default;
};
DotGrid DitherGrid(Span band, int top, int cross, int step, int workArea, int shownAlong,
                   int shownCross);

// a - b in 32 bits, saturating: a press point minus an anchor, a pointer minus the offset.
int32_t SaturatedDifference(int32_t a, int32_t b);

// A sum or difference of finite positions that overflowed to infinity comes back as the
// largest finite double of its sign; anything else is returned as it is.
double Saturated(double v);

}  // namespace slider
