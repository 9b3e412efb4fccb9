#include "controls/SliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace slider {

namespace {

// Pixel sizes and positions stay within this bound, so that no sum of them overflows.
constexpr double kPixelLimit = 1 << 28;

// Integer part toward zero, clamped to the pixel bound; not-a-number gives 0.
int TruncPixels(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit));
}

bool FiniteEnds(const Scale& s) { return std::isfinite(s.posMin) && std::isfinite(s.posMax); }

}  // namespace

int WindowCoord(const Scale& s, double value) {
    double span = s.posMax - s.posMin;
    double offset = s.inverted ? s.posMax - value : value - s.posMin;
    if (std::isinf(span) && FiniteEnds(s)) {  // the same fraction in halves
        span = s.posMax / 2 - s.posMin / 2;
        offset = s.inverted ? s.posMax / 2 - value / 2 : value / 2 - s.posMin / 2;
    }
    const double t = span == 0 ? 0.0 : offset / span;
    return s.margin + TruncPixels(t * s.trackLength + 0.5);
}

double SliderPos(const Scale& s, int pixel) {
    const double span = s.posMax - s.posMin;
    const double t = s.trackLength == 0 ? 0.0 : (double(pixel) - s.margin) / s.trackLength;
    const double value = s.inverted ? s.posMax - t * span : s.posMin + t * span;
    if (std::isfinite(value) || !FiniteEnds(s)) return value;
    // Halves of finite ends never overflow their difference; only the product can, and the
    // clamp takes it back into range.
    const double halfSpan = s.posMax / 2 - s.posMin / 2;
    const double half = s.inverted ? s.posMax / 2 - t * halfSpan : s.posMin / 2 + t * halfSpan;
    const double largest = std::numeric_limits<double>::max();
    return std::clamp(2 * half, -largest, largest);
}

Track TrackOf(int sliderSize, int crossSize, int alongLength, int thicknessLimit) {
    Track t{};
    t.cross = crossSize;
    t.oddCross = crossSize % 2 != 0 ? crossSize : crossSize - 1;
    t.margin =
        std::min(std::clamp(sliderSize, -thicknessLimit, thicknessLimit), t.oddCross) * 3 / 4;
    t.halfThumb = t.margin / 2;
    t.trackLength = alongLength - 2 * t.margin;
    return t;
}

Span SideThumb(int p, const Track& t) { return {p - t.halfThumb, p + t.halfThumb}; }

Span CentreThumb(int pc, const Track& t) { return {pc - t.halfThumb, pc - t.halfThumb + t.margin}; }

Span RangeFill(int p1, int p2, const Track& t) { return {p1 + t.halfThumb, p2 - t.halfThumb + 1}; }

Span RangeBeforeCentre(int p1, int pc, const Track& t) {
    return {p1 + t.halfThumb, pc - t.halfThumb + 1};
}

Span RangeAfterCentre(int pc, int p2, const Track& t) {
    return {pc - t.halfThumb + t.margin, p2 - t.halfThumb + 1};
}

Span VisualBand(int a, int b, int p1, int p2, bool inverted, const Track& t) {
    if (!inverted) {
        a = std::max(a, p1 + t.halfThumb);
        b = std::min(b, p2 - t.halfThumb + 1);
    } else {
        a = std::min(a, p2 - t.halfThumb);
        b = std::max(b, p1 + t.halfThumb + 1);
    }
    return {std::min(a, b), std::max(a, b)};
}

DotGrid DitherGrid(Span band, int top, int cross, int step, int workArea, int shownAlong,
                   int shownCross) {
    // The first multiple of step at or after the band's start (or 0).
    const int start = std::max(band.start, 0);
    return {(start + step - 1) / step * step, std::min({workArea, band.end - 1, shownAlong - 1}),
            top + 5, std::min(top + cross - 5, shownCross)};
}

int32_t SaturatedDifference(int32_t a, int32_t b) {
    const int64_t d = int64_t{a} - b;
    return static_cast<int32_t>(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double Saturated(double v) {
    const double largest = std::numeric_limits<double>::max();
    return std::isinf(v) ? std::copysign(largest, v) : v;
}

}  // namespace slider
