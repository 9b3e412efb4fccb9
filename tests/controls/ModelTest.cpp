// The slider's properties, writers, reader and geometry, without painting unless a case needs
// the margin and track length that only painting settles.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include <QTest>
#include <cmath>
#include <limits>

#include "SliderFixture.h"

using S = TMultiSlider;

TEST(SliderModel, ConstructionValues) {
    SliderWindow w;
    const S& s = *w.slider;
    EXPECT_EQ(s.width(), 200);
    EXPECT_EQ(s.height(), 21);  // no Resize yet
    EXPECT_EQ(s.Margin(), 10);
    EXPECT_EQ(s.TrackLength(), 0);
    EXPECT_EQ(s.PosMin(), 0);
    EXPECT_EQ(s.PosMax(), 1.0);
    EXPECT_EQ(s.PosLeft(), 0);
    EXPECT_EQ(s.PosRight(), 1.0);
    EXPECT_EQ(s.PosCenter(), 0);
    EXPECT_EQ(s.VisualMin(), 0);
    EXPECT_EQ(s.VisualMax(), 0);
    EXPECT_EQ(s.Frequency(), 0.2);
    EXPECT_FALSE(s.Dragging());
    EXPECT_TRUE(s.Horizontal());
    EXPECT_TRUE(s.VisualMinMax());
    EXPECT_EQ(s.Color(), clWindow);
    EXPECT_EQ(s.RangeColor(), clHighlight);
    EXPECT_EQ(s.RangeColor2(), clHighlight);
    EXPECT_EQ(s.VisualMinMaxColor(), 0x00FFFF);
    EXPECT_TRUE(s.ShowCenter());
    EXPECT_FALSE(s.Inverted());
    EXPECT_EQ(s.SliderSize(), 19);
    EXPECT_TRUE(s.Ctl3D());
    EXPECT_FALSE(s.IntegerValues());
    EXPECT_TRUE(s.AutoSize());
    EXPECT_TRUE(s.ShowArrows());
    EXPECT_FALSE(s.ShowLabels());
    EXPECT_FALSE(s.ShowSliderLabels());
    EXPECT_EQ(s.SliderMinHeight(), 0);
    EXPECT_TRUE(s.DoubleBuffered());
    EXPECT_EQ(s.VisualMinMaxStyle(), bsSolid);
    EXPECT_EQ(s.TickMarks(), S::tmBottomRight);
    EXPECT_EQ(s.VisualMinMaxDither(), S::ds100);
    EXPECT_TRUE(s.TabStop());
    EXPECT_FALSE(s.OnChange);
    EXPECT_FALSE(s.OnMousePressed);
    EXPECT_FALSE(s.OnMouseReleased);
    for (const TRect& r : s.SliderRects()) EXPECT_EQ(r, TRect{});
    // Before the first paint every value maps to the margin.
    EXPECT_EQ(s.GetWindowCoord(0.7), 10);
}

TEST(SliderModel, IntegerReadingsRoundOnlyOnReading) {
    struct Row {
        int index;
        double stored, whole;
    };
    const Row rows[] = {
        {S::ipPosLeft, 2.5, 2},     {S::ipPosLeft, -50.5, -51}, {S::ipPosRight, 7.2, 8},
        {S::ipPosRight, -0.2, 0},   {S::ipPosCenter, 4.5, 4},   {S::ipPosCenter, 5.5, 6},
        {S::ipPosCenter, -2.5, -2}, {S::ipPosMin, 2.5, 2.5},    {S::ipPosMax, 7.2, 7.2},
        {S::ipVisualMin, 1.5, 1.5}, {S::ipVisualMax, 3.7, 3.7},
    };
    for (const Row& row : rows) {
        SliderWindow w;
        w.slider->SetDProperty(row.index, row.stored);
        w.slider->SetBProperty(S::ipIntegerValues, true);
        const double read = w.slider->GetDProperty(row.index);
        EXPECT_EQ(read, row.whole) << row.index << " " << row.stored;
        // A reading of 0 is a plain zero: its text must not come out as "-0".
        EXPECT_EQ(std::signbit(read), std::signbit(row.whole)) << row.index << " " << row.stored;
        w.slider->SetBProperty(S::ipIntegerValues, false);
        EXPECT_EQ(w.slider->GetDProperty(row.index), row.stored) << row.index;
    }
    SliderWindow w;
    w.slider->SetBProperty(S::ipIntegerValues, true);
    w.slider->SetDProperty(S::ipFrequency, 0.3);
    EXPECT_EQ(w.slider->Frequency(), 0.3);
    // Beyond the 32-bit range the whole numbers saturate instead of overflowing.
    w.slider->SetDProperty(S::ipPosLeft, -1e300);
    w.slider->SetDProperty(S::ipPosRight, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(w.slider->GetDProperty(S::ipPosLeft), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(w.slider->GetDProperty(S::ipPosRight), 0);
}

TEST(SliderModel, WritersStoreUncheckedAndIgnoreUnknownIndices) {
    SliderWindow w;
    S& s = *w.slider;
    s.SetDProperty(S::ipPosMax, 255);
    s.SetDProperty(S::ipPosRight, 100);
    s.SetDProperty(S::ipPosLeft, 300);  // beyond PosMax and above PosRight: kept as written
    EXPECT_EQ(s.GetDProperty(S::ipPosLeft), 300);
    EXPECT_EQ(s.GetDProperty(S::ipPosRight), 100);

    s.SetDProperty(S::ipDragging, 5);  // index 6 is not a double
    s.SetBProperty(S::ipColor, true);  // index 9 is not a bool
    s.SetCProperty(S::ipSliderSize, clRed);
    s.SetIProperty(S::ipPosMin, 7);
    s.SetDProperty(99, 1);
    EXPECT_FALSE(s.Dragging());
    EXPECT_EQ(s.Color(), clWindow);
    EXPECT_EQ(s.SliderSize(), 19);
    EXPECT_EQ(s.PosMin(), 0);
    EXPECT_EQ(s.GetDProperty(S::ipFrequency), 0.0);  // not a readable index
    EXPECT_EQ(s.GetDProperty(-1), 0.0);
    EXPECT_EQ(s.Frequency(), 0.2);

    s.SetBProperty(S::ipDragging, true);
    EXPECT_TRUE(s.Dragging());
    s.SetCProperty(S::ipRangeColor2, clLime);
    EXPECT_EQ(s.RangeColor2(), clLime);
    s.SetIProperty(S::ipSliderMinHeight, 25);
    EXPECT_EQ(s.SliderMinHeight(), 25);

    s.SetVisualMinMaxStyle(bsCross);
    EXPECT_EQ(s.VisualMinMaxDither(), S::ds100);
    s.SetVisualDitherStyle(S::ds25);
    EXPECT_EQ(s.VisualMinMaxStyle(), bsSolid);
    EXPECT_EQ(s.VisualMinMaxDither(), S::ds25);
    s.SetVisualMinMaxStyle(bsCross);
    EXPECT_EQ(s.VisualMinMaxDither(), S::ds100);
    EXPECT_EQ(s.VisualMinMaxStyle(), bsCross);
}

// Counts the Resize calls that reach an override.
class ResizeCounter : public TMultiSlider {
public:
    using TMultiSlider::TMultiSlider;
    void Resize() override {
        ++calls;
        TMultiSlider::Resize();
    }
    int calls = 0;
};

TEST(SliderModel, WritersThatResize) {
    struct Row {
        const char* name;
        void (*write)(TMultiSlider&);
        bool resizes;
    };
    const Row rows[] = {
        {"AutoSize", [](S& s) { s.SetBProperty(S::ipAutoSize, true); }, true},
        {"ShowLabels", [](S& s) { s.SetBProperty(S::ipShowLabels, true); }, true},
        {"ShowSliderLabels", [](S& s) { s.SetBProperty(S::ipShowSliderLabels, true); }, true},
        {"SliderSize", [](S& s) { s.SetIProperty(S::ipSliderSize, 12); }, true},
        {"SliderMinHeight", [](S& s) { s.SetIProperty(S::ipSliderMinHeight, 30); }, true},
        {"TickMarks", [](S& s) { s.SetTickMarks(S::tmBoth); }, true},
        {"Horizontal", [](S& s) { s.SetBProperty(S::ipHorizontal, false); }, false},
        {"Inverted", [](S& s) { s.SetBProperty(S::ipInverted, true); }, false},
        {"unknown int", [](S& s) { s.SetIProperty(3, 12); }, false},
        {"PosMax", [](S& s) { s.SetDProperty(S::ipPosMax, 10); }, false},
    };
    for (const Row& row : rows) {
        QWidget window;
        auto* s = new ResizeCounter(&window);
        row.write(*s);
        EXPECT_EQ(s->calls, row.resizes ? 1 : 0) << row.name;
    }
}

// Counts paints and changes.
class PaintCounter : public TMultiSlider {
public:
    using TMultiSlider::TMultiSlider;
    int paints = 0, changes = 0;
    void Change(void*) { ++changes; }

protected:
    void Paint() override {
        ++paints;
        TMultiSlider::Paint();
    }
};

// Every writer asks for a repaint, also for an unknown index or an unchanged value, and none
// reports a change.
TEST(SliderModel, EveryWriterRepaintsAndNoneFiresOnChange) {
    QWidget window;
    auto* s = new PaintCounter(&window);
    s->OnChange = TNotifyEvent::Bind<&PaintCounter::Change>(s);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::pair<const char*, void (*)(TMultiSlider&)> writes[] = {
        {"same PosRight", [](S& x) { x.SetDProperty(S::ipPosRight, 1.0); }},
        {"unknown double", [](S& x) { x.SetDProperty(S::ipDragging, 3); }},
        {"bool", [](S& x) { x.SetBProperty(S::ipInverted, true); }},
        {"unknown bool", [](S& x) { x.SetBProperty(S::ipColor, true); }},
        {"colour", [](S& x) { x.SetCProperty(S::ipColor, clRed); }},
        {"unknown colour", [](S& x) { x.SetCProperty(0, clRed); }},
        {"int", [](S& x) { x.SetIProperty(S::ipSliderSize, 15); }},
        {"unknown int", [](S& x) { x.SetIProperty(1, 15); }},
        {"ticks", [](S& x) { x.SetTickMarks(S::tmBoth); }},
        {"style", [](S& x) { x.SetVisualMinMaxStyle(bsCross); }},
        {"dither", [](S& x) { x.SetVisualDitherStyle(S::ds10); }},
    };
    for (const auto& [name, write] : writes) {
        QCoreApplication::processEvents();
        s->paints = 0;
        write(*s);
        QCoreApplication::processEvents();
        EXPECT_GE(s->paints, 1) << name;
    }
    EXPECT_EQ(s->changes, 0);
}

TEST(SliderModel, AutomaticSize) {
    SliderWindow w;
    S& s = *w.slider;
    s.Resize();
    EXPECT_EQ(s.height(), 25);  // band 19 + bottom ticks 6
    EXPECT_EQ(s.width(), 200);
    s.SetBProperty(S::ipShowLabels, true);
    EXPECT_EQ(s.height(), 40);  // 19 + label 13 + 2 + 6
    s.resize(1000, 3);
    s.Resize();
    EXPECT_EQ(s.width(), 1000);  // a horizontal slider's width is never changed
    EXPECT_EQ(s.height(), 40);

    s.SetBProperty(S::ipAutoSize, false);
    s.resize(90, 70);
    s.SetTickMarks(S::tmBoth);
    EXPECT_EQ(s.size(), QSize(90, 70));

    // Turning vertical waits for the next Resize.
    s.SetBProperty(S::ipHorizontal, false);
    EXPECT_EQ(s.size(), QSize(90, 70));
    s.SetBProperty(S::ipAutoSize, true);
    const int textWidth = s.Bitmap()->Canvas()->TextWidth("1.00");
    EXPECT_EQ(s.width(), 6 + 19 + textWidth + 3 + 8);
    EXPECT_EQ(s.height(), 70);
}

TEST(SliderModel, SliderAndBoundsRectangles) {
    struct Row {
        const char* name;
        bool horizontal;
        int width, height;
        S::TTickMarks ticks;
        int minHeight;
        TRect slider;
        int boundsExtent;  // bounds height (horizontal) or width (vertical), labels off
    };
    const Row rows[] = {
        {"none", true, 283, 40, S::tmNone, 0, {0, 0, 283, 19}, 19},
        {"bottom", true, 283, 40, S::tmBottomRight, 0, {0, 0, 283, 19}, 25},
        {"top", true, 283, 40, S::tmTopLeft, 0, {0, 8, 283, 27}, 27},
        {"both", true, 283, 40, S::tmBoth, 0, {0, 8, 283, 27}, 33},
        {"min height", true, 283, 40, S::tmBottomRight, 25, {0, 0, 283, 25}, 31},
        {"min height, top", true, 283, 40, S::tmBoth, 25, {0, 8, 283, 33}, 39},
        {"vertical left", false, 40, 200, S::tmTopLeft, 0, {6, 0, 25, 200}, 25},
        {"vertical both", false, 40, 200, S::tmBoth, 0, {6, 0, 25, 200}, 33},
    };
    for (const Row& row : rows) {
        SliderWindow w;
        S& s = *w.slider;
        s.SetBProperty(S::ipAutoSize, false);
        s.SetBProperty(S::ipHorizontal, row.horizontal);
        s.SetIProperty(S::ipSliderMinHeight, row.minHeight);
        s.SetTickMarks(row.ticks);
        s.resize(row.width, row.height);
        EXPECT_EQ(s.GetSliderRect(), row.slider) << row.name;
        const TRect b = s.GetBoundsRect();
        EXPECT_EQ(b.Left, 0) << row.name;
        EXPECT_EQ(b.Top, 0) << row.name;
        EXPECT_EQ(row.horizontal ? b.Height() : b.Width(), row.boundsExtent) << row.name;
    }
}

TEST(SliderModel, BoundsMeasureTheMaximumLabel) {
    SliderWindow w;
    S& s = *w.slider;
    s.SetBProperty(S::ipAutoSize, false);
    s.SetBProperty(S::ipHorizontal, false);
    s.resize(40, 200);
    s.SetDProperty(S::ipPosMax, 100);
    const int plain = s.GetBoundsRect().Width();
    s.SetBProperty(S::ipShowLabels, true);
    const TCanvas& canvas = *s.Bitmap()->Canvas();
    EXPECT_EQ(s.GetBoundsRect().Width(), plain + canvas.TextWidth("100.00") + 3);
    s.SetBProperty(S::ipIntegerValues, true);
    EXPECT_EQ(s.GetBoundsRect().Width(), plain + canvas.TextWidth("100") + 3);
    EXPECT_LT(canvas.TextWidth("100"), canvas.TextWidth("100.00"));
}

TEST(SliderModel, FormatStrings) {
    SliderWindow w;
    EXPECT_EQ(w.slider->GetFormatString(0.2), "0.20");
    EXPECT_EQ(w.slider->GetFormatString(-3.14159), "-3.14");
    w.slider->SetBProperty(S::ipIntegerValues, true);
    EXPECT_EQ(w.slider->GetFormatString(255), "255");
    EXPECT_EQ(w.slider->GetFormatString(50.7), "51");
    EXPECT_EQ(w.slider->GetFormatString(1e20), "100000000000000000000");
}

// A locale whose decimal separator is a comma, compiled into the build folder when the machine
// has none installed.
bool UseGermanNumbers() {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
    const std::string dir = std::string(TESSELATOR_BUILD_DIR) + "/locales";
    const std::string command = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir +
                                "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// Value texts keep the point whatever decimal separator the user's locale has.
TEST(SliderModel, FormatStringsIgnoreTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_TRUE(UseGermanNumbers()) << "could not make a de_DE.UTF-8 locale";
    SliderWindow w;
    const std::string text = w.slider->GetFormatString(0.2);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text, "0.20");
}

TEST(SliderModel, CanFocusInEveryState) {
    SliderWindow w;
    w.slider->setEnabled(false);
    w.slider->hide();
    EXPECT_TRUE(w.slider->CanFocus());
}

namespace {

// Margin 10 from SliderSize 14 on a band 15 thick; the track is length - 20.
void MarginTen(SliderWindow& w, int length) {
    w.slider->SetIProperty(S::ipSliderSize, 14);
    w.slider->SetIProperty(S::ipSliderMinHeight, 15);
    w.slider->resize(length, w.slider->height());
    w.Paint();
}

}  // namespace

TEST(SliderGeometry, ValueToPixelAndBack) {
    SliderWindow w;
    S& s = *w.slider;
    s.SetDProperty(S::ipPosMax, 255);
    MarginTen(w, 120);
    ASSERT_EQ(s.Margin(), 10);
    ASSERT_EQ(s.TrackLength(), 100);
    const std::pair<double, int> rows[] = {{0, 10}, {255, 110}, {127.5, 60}, {-2, 10}, {300, 128}};
    for (auto [value, pixel] : rows) EXPECT_EQ(s.GetWindowCoord(value), pixel) << value;
    for (int p = 10; p <= 110; ++p) EXPECT_EQ(s.GetWindowCoord(s.GetSliderPos(p)), p);
}

TEST(SliderGeometry, InvertedMapping) {
    SliderWindow w;
    S& s = *w.slider;
    s.SetDProperty(S::ipPosMin, -100);
    s.SetDProperty(S::ipPosMax, 100);
    s.SetBProperty(S::ipInverted, true);
    MarginTen(w, 220);
    ASSERT_EQ(s.Margin(), 10);
    ASSERT_EQ(s.TrackLength(), 200);
    EXPECT_EQ(s.GetWindowCoord(100), 10);
    EXPECT_EQ(s.GetWindowCoord(-100), 210);
    EXPECT_EQ(s.GetSliderPos(10), 100);
    EXPECT_EQ(s.GetSliderPos(210), -100);
    EXPECT_EQ(s.GetSliderPos(60), 50);
    for (int p = 10; p <= 210; ++p) EXPECT_EQ(s.GetWindowCoord(s.GetSliderPos(p)), p);
}

TEST(SliderGeometry, PaintSettlesMarginAndTrack) {
    struct Row {
        int length, sliderSize, minHeight, margin, track;
    };
    const Row rows[] = {
        {283, 19, 0, 14, 255},   // one pixel per value on 0..255
        {283, 19, 20, 14, 255},  // an even band: thumbs use 19 of its 20 pixels
        {283, 8, 19, 6, 271},    // SliderSize 8 on a band 19 thick
        {28, 19, 0, 14, 0},      // no room for a track
        {20, 19, 0, 14, -8},     // shorter: the mapping runs mirrored
    };
    for (const Row& row : rows) {
        SliderWindow w;
        S& s = *w.slider;
        s.SetIProperty(S::ipSliderSize, row.sliderSize);
        s.SetIProperty(S::ipSliderMinHeight, row.minHeight);
        s.resize(row.length, s.height());
        w.Paint();
        EXPECT_EQ(s.Margin(), row.margin) << row.length << "/" << row.sliderSize;
        EXPECT_EQ(s.TrackLength(), row.track) << row.length << "/" << row.sliderSize;
    }
}

// An empty span, a track of no length and values that are not finite map to finite results.
TEST(SliderGeometry, DegenerateScalesStayFinite) {
    SliderWindow w;
    S& s = *w.slider;
    s.resize(28, s.height());  // track length 0
    s.SetDProperty(S::ipPosMin, 5);
    s.SetDProperty(S::ipPosMax, 5);
    w.Paint();
    ASSERT_EQ(s.TrackLength(), 0);
    EXPECT_EQ(s.GetWindowCoord(5), s.Margin());
    EXPECT_EQ(s.GetWindowCoord(1e300), s.Margin());
    EXPECT_EQ(s.GetSliderPos(100), 5);
    s.SetDProperty(S::ipPosMax, 6);
    EXPECT_TRUE(std::isfinite(s.GetSliderPos(-7)));
    s.resize(283, s.height());
    w.Paint();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(s.GetWindowCoord(nan), s.Margin());
    EXPECT_GT(s.GetWindowCoord(1e300), 1 << 20);
    EXPECT_LT(s.GetWindowCoord(-1e300), -(1 << 20));
}
