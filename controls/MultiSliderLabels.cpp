// Tick marks and value labels of TMultiSlider, painted over the track with the geometry that
// the track painter has just stored.
#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/MultiSlider.h"
#include "controls/SliderAxis.h"

void TMultiSlider::OnPaintLabelsHorizontal(TCanvas* canvas) {
    PaintLabels(canvas, kHorizontalAxis);
}
void TMultiSlider::OnPaintLabelsVertical(TCanvas* canvas) { PaintLabels(canvas, kVerticalAxis); }

// Ticks: regular ones at PosMin, PosMin + f, PosMin + f + f, ... (repeated addition) while not
// above PosMax, then a closing tick at PosMax. A back tick covers row .. row + 4 of the label
// band, a front tick 1 .. 5 before the band. Labels share the row after the back ticks.
void TMultiSlider::PaintLabels(TCanvas* canvas, const Axis& ax) {
    canvas->Pen.Style = psSolid;
    canvas->Pen.Color = clBtnText;
    canvas->Brush.Style = bsClear;
    const TRect r = GetSliderRect();
    int row = ax.CrossEnd(r) + 1;
    if (FTickMarks != tmNone) {
        const bool back = FTickMarks == tmBottomRight || FTickMarks == tmBoth;
        const bool front = FTickMarks == tmTopLeft || FTickMarks == tmBoth;
        auto line = [&](int along, int from, int to) {
            const TPoint a = ax.Point(along, from), b = ax.Point(along, to);
            canvas->MoveTo(a.X, a.Y);
            canvas->LineTo(b.X, b.Y);
        };
        auto tick = [&](int p) {
            if (back) line(p, row, row + 5);
            if (front) line(p, 1, 6);
        };
        // A step of 0 or below draws no regular ticks.
        const double span = FPosMax - FPosMin;
        const double pixelsPerStep = std::fabs(FFrequency * FTrackLength / span);
        if (FFrequency > 0 && span > 0 && pixelsPerStep < 1) {
            // Steps shorter than a pixel: the sums reach every pixel from PosMin's to the one
            // before PosMax's, so tick those directly instead of adding up to millions of
            // steps (or forever, once a step no longer changes the sum).
            const int first = GetWindowCoord(FPosMin), last = GetWindowCoord(FPosMax);
            for (int p = std::min(first, last); p <= std::max(first, last); ++p) tick(p);
        } else if (FFrequency > 0) {
            // A tick on the pixel of the one before would paint the same pixels again.
            int previous = INT_MIN;
            for (double v = FPosMin; v <= FPosMax; v += FFrequency) {
                const int p = GetWindowCoord(v);
                if (p != previous) tick(p);
                previous = p;
                if (v + FFrequency == v) break;  // the sum no longer grows
            }
        }
        const int p = GetWindowCoord(FPosMax);
        if (front) line(p, 1, 6);
        if (back) {
            line(p, row, row + 5);
            row += ax.labelBandStep;
        }
    }
    if (FShowLabels) {
        LabelAt(canvas, ax, FPosMin, row);
        LabelAt(canvas, ax, FPosMax, row);
    }
    if (FShowSliderLabels || FDragging) {
        LabelAt(canvas, ax, FPosLeft, row);
        LabelAt(canvas, ax, FPosRight, row);
        if (FShowCenter) LabelAt(canvas, ax, FPosCenter, row);
    }
}

// The value's text centred along the track on the value's position, its near edge on 'row'.
void TMultiSlider::LabelAt(TCanvas* canvas, const Axis& ax, double value, int row) {
    const std::string text = GetFormatString(value);
    const int p = GetWindowCoord(value);
    const int size = ax.vertical ? canvas->TextHeight(text) : canvas->TextWidth(text);
    const TPoint at = ax.Point(p - size / 2, row);
    canvas->TextOut(at.X, at.Y, text);
}
