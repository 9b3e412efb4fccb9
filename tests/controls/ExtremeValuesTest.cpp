// Scales, sizes and pointer positions at the ends of their types: input keeps every position
// finite, and a huge band neither makes a huge control nor a huge off-screen bitmap.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>

#include "SliderFixture.h"
#include "vcl/Forms.h"

using S = TMultiSlider;

namespace {

// The input handlers called directly, with coordinates no pointer event could carry.
class DirectSlider : public TMultiSlider {
public:
    using TMultiSlider::TMultiSlider;
    void Press(int x, int y) { MouseDown(mbLeft, 0, x, y); }
    void MoveTo(int x, int y) { MouseMove(0, x, y); }
    void Key(uint16_t key, TShiftState shift) { KeyDown(key, shift); }
};

struct Positions {
    double posMin, posMax, left, center, right;
};

struct InputRow {
    const char* name;
    Positions setup;
    std::function<void(DirectSlider&)> act;
    std::function<void(const DirectSlider&)> expect;  // beyond every position being finite
};

TPoint Centre(const TRect& r) { return {r.Left + r.Width() / 2, r.Top + r.Height() / 2}; }

// Drags from `from` (a painted rectangle's centre, moved by `grab`) to x.
void Drag(DirectSlider& s, const TRect& from, int grab, int x) {
    const TPoint c = Centre(from);
    s.Press(c.X + grab, c.Y);
    ASSERT_TRUE(s.Dragging());
    s.MoveTo(x, c.Y);
}

TEST(SliderExtremes, InputKeepsEveryPositionFinite) {
    const InputRow rows[] = {
        {"scale +-1e308, first thumb dragged to the track's start",
         {-1e308, 1e308, -1e307, 0, 1e307},
         [](DirectSlider& s) { Drag(s, s.SliderRects()[0], 0, s.Margin()); },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosLeft(), -1e308); }},
        {"scale +-1e308, second thumb dragged past the end",
         {-1e308, 1e308, -1e307, 0, 1e307},
         [](DirectSlider& s) { Drag(s, s.SliderRects()[1], 0, 100000); },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosRight(), 1e308); }},
        {"scale 0..DBL_MAX, Shift+Right to the end",
         {0, DBL_MAX, 0, 0, DBL_MAX / 2},
         [](DirectSlider& s) {
             for (int i = 0; i < 300; ++i) s.Key(VK_RIGHT, ssShift);
         },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosRight(), DBL_MAX); }},
        {"scale 0..DBL_MAX, plain Right to the end",
         {0, DBL_MAX, 0, DBL_MAX / 4, DBL_MAX / 2},
         [](DirectSlider& s) {
             for (int i = 0; i < 300; ++i) s.Key(VK_RIGHT, 0);
         },
         [](const DirectSlider& s) { EXPECT_LE(s.PosLeft(), s.PosRight()); }},
        {"thumbs outside the scale, then a range drag",
         {0, 255, -1e308, 0, 1e308},
         [](DirectSlider& s) {
             s.Press(100, 9);
             ASSERT_EQ(s.ActiveSlider(), S::dtRange);
             s.MoveTo(120, 9);
         },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosRight(), 255); }},
        {"pointer at the 32-bit minimum during a drag",
         {0, 255, 50, 125, 200},
         [](DirectSlider& s) { Drag(s, s.SliderRects()[0], 3, INT_MIN); },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosLeft(), 0); }},
        {"pointer at the 32-bit maximum during a drag",
         {0, 255, 50, 125, 200},
         [](DirectSlider& s) { Drag(s, s.SliderRects()[1], -3, INT_MAX); },
         [](const DirectSlider& s) { EXPECT_EQ(s.PosRight(), 255); }},
    };
    for (const InputRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* s = new DirectSlider(&window);
        s->resize(283, s->height());
        const Positions& v = row.setup;
        s->SetDProperty(S::ipPosMin, v.posMin);
        s->SetDProperty(S::ipPosMax, v.posMax);
        s->SetDProperty(S::ipPosLeft, v.left);
        s->SetDProperty(S::ipPosCenter, v.center);
        s->SetDProperty(S::ipPosRight, v.right);
        s->Repaint();
        ASSERT_EQ(s->TrackLength(), 255);
        row.act(*s);
        EXPECT_TRUE(std::isfinite(s->PosLeft())) << s->PosLeft();
        EXPECT_TRUE(std::isfinite(s->PosCenter())) << s->PosCenter();
        EXPECT_TRUE(std::isfinite(s->PosRight())) << s->PosRight();
        row.expect(*s);
        s->Repaint();  // and what input left still paints
    }
}

// SliderSize 2^31 - 1 with AutoSize: the control takes no more of its band than the screen's
// work area shows, and the off-screen bitmap stays within the control.
TEST(SliderExtremes, HugeBandMakesNoHugeControl) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        SliderWindow w;
        S& s = *w.slider;
        s.SetBProperty(S::ipHorizontal, horizontal);
        s.resize(200, 200);
        s.SetIProperty(S::ipSliderSize, INT32_MAX);
        s.SetVisualDitherStyle(S::ds50);
        s.SetDProperty(S::ipVisualMax, 1);
        const int across = horizontal ? s.height() : s.width();
        EXPECT_LE(across, horizontal ? TScreen::WorkAreaHeight() : TScreen::WorkAreaWidth());
        EXPECT_GT(across, 200);  // still as thick as the screen allows
        w.Paint();
        EXPECT_LE(s.Bitmap()->Width(), s.width());
        EXPECT_LE(s.Bitmap()->Height(), s.height());
    }
}

}  // namespace
