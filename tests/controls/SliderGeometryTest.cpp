// The slider's arithmetic from plain values, no widget: value <-> pixel, the painter's margin
// and thumb sums, the dither grid and the saturating steps of input.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "controls/SliderGeometry.h"

namespace {

using slider::Scale;
using slider::Span;

constexpr Scale k255{0, 255, false, 10, 100};         // margin 10, track 100
constexpr Scale kInverted{-100, 100, true, 10, 200};  // margin 10, track 200
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CoordRow {
    const char* name;
    Scale scale;
    double value;
    int pixel;
};

TEST(SliderGeometryRows, ValueToPixel) {
    const CoordRow rows[] = {
        {"PosMin at the margin", k255, 0, 10},
        {"PosMax at the track's end", k255, 255, 110},
        {"a half rounds up", k255, 127.5, 60},
        {"below PosMin truncates toward zero", k255, -2, 10},
        {"beyond PosMax is not clamped", k255, 300, 128},
        {"inverted: PosMax at the margin", kInverted, 100, 10},
        {"inverted: PosMin at the end", kInverted, -100, 210},
        {"empty span maps to the margin", {5, 5, false, 14, 0}, 1e300, 14},
        {"not a number maps to the margin", {0, 255, false, 14, 255}, kNaN, 14},
        {"huge values saturate far out", {0, 255, false, 14, 255}, 1e300, 14 + (1 << 28)},
        {"huge negative values saturate", {0, 255, false, 14, 255}, -1e300, 14 - (1 << 28)},
    };
    for (const CoordRow& row : rows) {
        EXPECT_EQ(slider::WindowCoord(row.scale, row.value), row.pixel) << row.name;
    }
}

struct PosRow {
    const char* name;
    Scale scale;
    int pixel;
    double value;
};

TEST(SliderGeometryRows, PixelToValue) {
    const PosRow rows[] = {
        {"margin is PosMin", k255, 10, 0},
        {"track's end is PosMax", k255, 110, 255},
        {"inverted: margin is PosMax", kInverted, 10, 100},
        {"inverted: track's end is PosMin", kInverted, 210, -100},
        {"inverted: a quarter in", kInverted, 60, 50},
        {"track of no length maps to PosMin", {5, 6, false, 14, 0}, 100, 5},
        {"mirrored track", {0, 8, false, 14, -8}, 6, 8},
        // The span overflows: the plain sum would give NaN at t = 0 and infinities beyond.
        {"overflowing span, track start", {-1e308, 1e308, false, 14, 255}, 14, -1e308},
        {"overflowing span, track end", {-1e308, 1e308, false, 14, 255}, 269, 1e308},
        {"overflowing span, inverted start", {-1e308, 1e308, true, 14, 255}, 14, 1e308},
        {"overflowing span, far past the end", {-1e308, 1e308, false, 14, 255}, INT_MAX, DBL_MAX},
        {"overflowing span, far before the start",
         {-1e308, 1e308, false, 14, 255},
         INT_MIN,
         -DBL_MAX},
        {"largest scale, far past the end", {0, DBL_MAX, false, 14, 255}, 1000, DBL_MAX},
    };
    for (const PosRow& row : rows) {
        EXPECT_EQ(slider::SliderPos(row.scale, row.pixel), row.value) << row.name;
    }
}

// Every pixel of the track maps to a value that maps back to it, both ways round.
TEST(SliderGeometryRows, TrackPixelsRoundTrip) {
    for (const Scale& s : {k255, kInverted, Scale{-1e308, 1e308, false, 14, 255}}) {
        for (int p = s.margin; p <= s.margin + s.trackLength; ++p) {
            EXPECT_EQ(slider::WindowCoord(s, slider::SliderPos(s, p)), p) << s.posMin;
        }
    }
}

struct TrackRow {
    const char* name;
    int sliderSize, cross, along;
    int oddCross, margin, halfThumb, trackLength;
};

TEST(SliderGeometryRows, MarginAndTrackFromTheBand) {
    constexpr int kLimit = 1 << 20;
    const TrackRow rows[] = {
        {"one pixel per value on 0..255", 19, 19, 283, 19, 14, 7, 255},
        {"an even band uses its odd part", 19, 20, 283, 19, 14, 7, 255},
        {"SliderSize below the band", 8, 19, 283, 19, 6, 3, 271},
        {"no room for a track", 19, 19, 28, 19, 14, 7, 0},
        {"shorter: mirrored", 19, 19, 20, 19, 14, 7, -8},
        {"largest SliderSize held at the limit", INT_MAX, INT_MAX, 200, INT_MAX, kLimit * 3 / 4,
         kLimit * 3 / 8, 200 - 2 * (kLimit * 3 / 4)},
        {"negative SliderSize", INT_MIN, 19, 200, 19, -kLimit * 3 / 4, -kLimit * 3 / 8,
         200 + 2 * (kLimit * 3 / 4)},
    };
    for (const TrackRow& row : rows) {
        const slider::Track t = slider::TrackOf(row.sliderSize, row.cross, row.along, kLimit);
        EXPECT_EQ(t.cross, row.cross) << row.name;
        EXPECT_EQ(t.oddCross, row.oddCross) << row.name;
        EXPECT_EQ(t.margin, row.margin) << row.name;
        EXPECT_EQ(t.halfThumb, row.halfThumb) << row.name;
        EXPECT_EQ(t.trackLength, row.trackLength) << row.name;
    }
}

struct SpanRow {
    const char* name;
    Span got;
    Span expected;
};

TEST(SliderGeometryRows, ThumbAndRangeSpans) {
    const slider::Track odd = slider::TrackOf(19, 19, 283, 1 << 20);   // m 14, h2 7
    const slider::Track even = slider::TrackOf(11, 11, 283, 1 << 20);  // m 8, h2 4
    const SpanRow rows[] = {
        {"side thumb", slider::SideThumb(64, odd), {57, 71}},
        {"centre thumb is m wide", slider::CentreThumb(100, odd), {93, 107}},
        {"centre thumb, even margin", slider::CentreThumb(100, even), {96, 104}},
        {"plain fill between the thumbs", slider::RangeFill(64, 214, odd), {71, 208}},
        {"fill up to the centre thumb", slider::RangeBeforeCentre(64, 139, odd), {71, 133}},
        {"fill from the centre thumb", slider::RangeAfterCentre(139, 214, odd), {146, 208}},
        {"band inside the gap", slider::VisualBand(100, 150, 64, 214, false, odd), {100, 150}},
        {"band clipped to the gap", slider::VisualBand(0, 400, 64, 214, false, odd), {71, 208}},
        {"inverted band clipped and ordered",
         slider::VisualBand(400, 0, 64, 214, true, odd),
         {72, 207}},
    };
    for (const SpanRow& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;
}

struct GridRow {
    const char* name;
    slider::DotGrid got;
    slider::DotGrid expected;
};

TEST(SliderGeometryRows, DitherGridStopsAtWhatIsShown) {
    const GridRow rows[] = {
        {"band inside the control",
         slider::DitherGrid({71, 208}, 0, 19, 2, 1920, 283, 25),
         {72, 207, 5, 14}},
        {"grid anchored at 0, not at the band",
         slider::DitherGrid({70, 208}, 0, 19, 3, 1920, 283, 25),
         {72, 207, 5, 14}},
        {"band starting before the control",
         slider::DitherGrid({-50, 20}, 8, 19, 4, 1920, 283, 40),
         {0, 19, 13, 22}},
        {"band past the control's end",
         slider::DitherGrid({71, 5000}, 0, 19, 2, 1920, 283, 25),
         {72, 282, 5, 14}},
        {"band past the work area",
         slider::DitherGrid({71, 5000}, 0, 19, 2, 200, 4000, 25),
         {72, 200, 5, 14}},
        {"a band 2^20 thick only down to the control's edge",
         slider::DitherGrid({71, 208}, 0, 1 << 20, 2, 1920, 283, 600),
         {72, 207, 5, 600}},
    };
    for (const GridRow& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;
}

TEST(SliderGeometryRows, SaturatingSteps) {
    struct DiffRow {
        const char* name;
        int32_t a, b, expected;
    };
    const DiffRow diffs[] = {
        {"plain", 100, 64, 36},
        {"pointer at the minimum, offset positive", INT_MIN, 5, INT_MIN},
        {"pointer at the maximum, offset negative", INT_MAX, -5, INT_MAX},
        {"press far left of a far-right anchor", INT_MIN + 3, 1 << 28, INT_MIN},
    };
    for (const DiffRow& row : diffs) {
        EXPECT_EQ(slider::SaturatedDifference(row.a, row.b), row.expected) << row.name;
    }
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(slider::Saturated(1e308 + 1e308), DBL_MAX);
    EXPECT_EQ(slider::Saturated(-inf), -DBL_MAX);
    EXPECT_EQ(slider::Saturated(-2.5), -2.5);
    EXPECT_TRUE(std::isnan(slider::Saturated(kNaN)));
}

}  // namespace
