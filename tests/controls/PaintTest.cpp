// The slider's image, pixel by pixel, rendered without a display.
#include <gtest/gtest.h>

#include <QFrame>
#include <QTest>

#include "SliderFixture.h"
#include "vcl/ExtCtrls.h"

using S = TMultiSlider;

namespace {

struct Expect {
    int x, y;
    TColor color;
};

// Checks every listed pixel with EXPECT, so all mismatches are reported, not just the first; each
// message names the group given in 'what' and the pixel's coordinates.
void ExpectPixels(const QImage& image, std::initializer_list<Expect> pixels, const char* what) {
    for (const Expect& e : pixels)
        EXPECT_EQ(ColorAt(image, e.x, e.y), e.color)
            << what << " at (" << e.x << ", " << e.y << ")";
}

// Rows of 'color' in column x between top and bottom (inclusive), as a bit mask.
uint32_t ColumnMask(const QImage& image, int x, int top, int bottom, TColor color) {
    uint32_t mask = 0;
    // Bit i stands for row top + i, so the span may be at most 32 rows; callers use 15 rows (y0 +
    // 2 to y0 + 16), giving bits 0 to 14.
    for (int y = top; y <= bottom; ++y)
        if (ColorAt(image, x, y) == color) mask |= 1u << (y - top);
    return mask;
}

// Shrinks the rect by 2 on each side so InkBox looks only inside a thumb's border, whose clBtnText
// edges would otherwise be counted as arrow ink.
TRect Interior(const TRect& r) { return {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}; }

// A horizontal arrow: its base a full column from y0 + 6 to y0 + 12, its tip one pixel on
// y0 + 9, nothing else of it outside those columns (m = 14, s = 19).
void ExpectHorizontalArrow(const QImage& image, const TRect& thumb, int base, int tip) {
    const int x0 = thumb.Left, y0 = thumb.Top;
    // With top = y0 + 2, 0x7F << 4 sets bits 4 to 10: the seven rows y0 + 6 to y0 + 12, while 1 <<
    // 7 is row y0 + 9 alone.
    EXPECT_EQ(ColumnMask(image, x0 + base, y0 + 2, y0 + 16, clBtnText), 0x7Fu << 4)
        << "base " << x0;
    EXPECT_EQ(ColumnMask(image, x0 + tip, y0 + 2, y0 + 16, clBtnText), 1u << 7) << "tip " << x0;
    // For the right-pointing first thumb at x0 = 57 (base 4, tip 9), the ink box must be {61, 6,
    // 66, 12}, so no stray ink lies outside the arrow.
    const TRect box = InkBox(image, Interior(thumb), clBtnText);
    EXPECT_EQ(box, (TRect{x0 + std::min(base, tip), y0 + 6, x0 + std::max(base, tip), y0 + 12}));
}

}  // namespace

// 283 pixels, 0..255, thumbs at 50 and 200, flat, no centre.
TEST(SliderPaint, FlatTrackThumbsAndRangeFill) {
    SliderWindow w;
    S& s = *w.slider;
    // Track length 255 = 283 - 2 * 14, so each unit is one pixel and a thumb's left edge is 14 +
    // value - 7: 50 gives 57, 200 gives 207, each 14 wide.
    w.Scale255();
    s.SetBProperty(S::ipShowCenter, false);
    s.SetBProperty(S::ipCtl3D, false);
    s.SetCProperty(S::ipColor, clRed);
    s.SetCProperty(S::ipRangeColor, clLime);
    const QImage& image = w.Paint();
    EXPECT_EQ(s.GetSliderRect(), (TRect{0, 0, 283, 19}));
    EXPECT_EQ(s.Margin(), 14);
    EXPECT_EQ(s.TrackLength(), 255);
    EXPECT_EQ(s.SliderRects()[0], (TRect{57, 0, 71, 19}));
    EXPECT_EQ(s.SliderRects()[1], (TRect{207, 0, 221, 19}));
    // The flat track is outlined in clBtnText on rows 4 and 14 from column 14 to 268 and filled
    // with ipColor (red); columns 13 and 269 and rows 3 and 15 keep the window colour.
    ExpectPixels(image,
                 {{13, 9, kWindowColor},
                  {14, 4, clBtnText},
                  {14, 14, clBtnText},
                  {30, 4, clBtnText},
                  {30, 14, clBtnText},
                  {30, 3, kWindowColor},
                  {30, 15, kWindowColor},
                  {30, 9, clRed},
                  {56, 9, clRed},
                  {268, 9, clBtnText},
                  {269, 9, kWindowColor},
                  {240, 4, clBtnText}},
                 "flat track (14, 4, 269, 15)");
    // The range fill runs from the first thumb's right edge (71) to one column before the second
    // thumb (206) and covers the track outline on rows 4 and 14, but not rows 3 or 15.
    ExpectPixels(image,
                 {{71, 4, clLime},
                  {206, 14, clLime},
                  {100, 9, clLime},
                  {100, 3, kWindowColor},
                  {100, 15, kWindowColor},
                  {71, 0, kWindowColor},
                  {206, 18, kWindowColor}},
                 "range fill, columns 71..206, rows 4..14");
    // A flat thumb has clBtnShadow corner pixels, clBtnText edges and a clBtnFace inside; both
    // thumbs show the same pattern.
    ExpectPixels(image,
                 {{57, 0, clBtnShadow},
                  {70, 0, clBtnShadow},
                  {57, 18, clBtnShadow},
                  {70, 18, clBtnShadow},
                  {58, 0, clBtnText},
                  {57, 9, clBtnText},
                  {70, 9, clBtnText},
                  {58, 18, clBtnText},
                  {59, 2, clBtnFace},
                  {207, 0, clBtnShadow},
                  {220, 18, clBtnShadow},
                  {207, 9, clBtnText}},
                 "flat thumbs");
}

TEST(SliderPaint, ArrowTriangles) {
    SliderWindow w;
    S& s = *w.slider;
    w.Scale255();
    // 125 puts the centre thumb's left edge at 14 + 125 - 7 = 132.
    s.SetDProperty(S::ipPosCenter, 125);
    const QImage& image = w.Paint();
    ASSERT_EQ(s.Margin(), 14);
    // Base column 4 and tip column 9 make the arrow point right; swapping them makes it point
    // left.
    ExpectHorizontalArrow(image, s.SliderRects()[0], 4, 9);  // points right
    ExpectHorizontalArrow(image, s.SliderRects()[1], 9, 4);  // points left
    // The centre pair, k = 3: bases at x0 + 5 and x0 + 7, tips at x0 + 2 and x0 + 10.
    const TRect centre = s.SliderRects()[2];
    ASSERT_EQ(centre, (TRect{132, 0, 146, 19}));
    // For the centre thumb at x0 = 132 the bases are columns 137 and 139 (full seven rows), the
    // tips columns 134 and 142 (row 9 only).
    EXPECT_EQ(ColumnMask(image, 137, 2, 16, clBtnText), 0x7Fu << 4);
    EXPECT_EQ(ColumnMask(image, 139, 2, 16, clBtnText), 0x7Fu << 4);
    EXPECT_EQ(ColumnMask(image, 138, 2, 16, clBtnText), 0u);  // two pixels between the bases
    EXPECT_EQ(ColumnMask(image, 134, 2, 16, clBtnText), 1u << 7);
    EXPECT_EQ(ColumnMask(image, 142, 2, 16, clBtnText), 1u << 7);
    // The two arrows together span from tip to tip, 134 to 142, on rows 6 to 12.
    EXPECT_EQ(InkBox(image, Interior(centre), clBtnText), (TRect{134, 6, 142, 12}));

    // With arrows off, no thumb interior has any clBtnText; an InkBox Right of INT32_MIN marks
    // that nothing was found.
    s.SetBProperty(S::ipShowArrows, false);
    const QImage& bare = w.Paint();
    for (const TRect& thumb : s.SliderRects())
        EXPECT_EQ(InkBox(bare, Interior(thumb), clBtnText).Right, INT32_MIN);
}

// -100..100 on 260 pixels, range -50..50, centre 0: p1 72, p2 188, pc 130.
TEST(SliderPaint, RangeSplitAtTheCentre) {
    SliderWindow w;
    S& s = *w.slider;
    // 260 wide leaves 232 pixels for 200 units, 1.16 per unit: -50 maps to 14 + 50 * 1.16 = 72, 50
    // to 188, and 0 to 130, giving thumb left edges 65, 181 and 123.
    s.resize(260, s.height());
    s.SetDProperty(S::ipPosMin, -100);
    s.SetDProperty(S::ipPosMax, 100);
    s.SetDProperty(S::ipPosLeft, -50);
    s.SetDProperty(S::ipPosRight, 50);
    s.SetCProperty(S::ipRangeColor, clRed);
    s.SetCProperty(S::ipRangeColor2, clLime);
    const QImage& image = w.Paint();
    EXPECT_EQ(s.SliderRects()[0], (TRect{65, 0, 79, 19}));
    EXPECT_EQ(s.SliderRects()[1], (TRect{181, 0, 195, 19}));
    EXPECT_EQ(s.SliderRects()[2], (TRect{123, 0, 137, 19}));
    // The range is split by the centre thumb: red (ipRangeColor) from 79 to 122 before it, lime
    // (ipRangeColor2) from 137 to 180 after it; rows 4 and 14 show the sunken edge drawn over the
    // fill, and (125, 3) lies inside the centre thumb.
    ExpectPixels(image,
                 {{79, 5, clRed},
                  {122, 13, clRed},
                  {79, 4, cl3DDkShadow},
                  {122, 14, cl3DLight},
                  {137, 5, clLime},
                  {180, 13, clLime},
                  {137, 14, cl3DLight},
                  {125, 3, clBtnFace}},
                 "range parts (79, 5, 124, 15) and (137, 5, 182, 15)");
    // The sunken track has two rings: clBtnShadow outside and cl3DDkShadow inside along the top
    // and left, clBtnHighlight outside and cl3DLight inside along the bottom and right, with a
    // clWindow interior.
    ExpectPixels(image,
                 {{13, 9, kWindowColor},
                  {20, 3, clBtnShadow},
                  {20, 4, cl3DDkShadow},
                  {20, 5, clWindow},
                  {20, 13, clWindow},
                  {20, 14, cl3DLight},
                  {20, 15, clBtnHighlight},
                  {14, 9, clBtnShadow},
                  {15, 9, cl3DDkShadow},
                  {246, 9, clBtnHighlight},
                  {245, 9, cl3DLight},
                  {246, 3, clBtnHighlight},
                  {14, 15, clBtnHighlight},
                  {247, 9, kWindowColor}},
                 "sunken track (14, 3, 247, 16)");
    // The band of VisualMin = VisualMax = 0 is (130, 5, 130, 15): nothing of it shows.
    EXPECT_EQ(InkBox(image, {0, 0, 260, 25}, clYellow).Right, INT32_MIN);

    // The centre on PosLeft: the first part is empty and is skipped.
    s.SetDProperty(S::ipPosCenter, -50);
    // With the centre on PosLeft the red part has zero length, so no red pixel appears and lime
    // starts right at the first thumb's edge, 79.
    const QImage& onLeft = w.Paint();
    EXPECT_EQ(InkBox(onLeft, {0, 0, 260, 25}, clRed).Right, INT32_MIN);
    EXPECT_EQ(ColorAt(onLeft, 79, 5), clLime);
}

// A band from 100 to 150 on the 283-pixel scale: (114, 5, 164, 15).
TEST(SliderPaint, VisualBandStylesAndDither) {
    // One band style case: dot picks which pixels of the band show the band colour (yellow); every
    // other pixel scanned must show the range colour (red).
    struct Row {
        const char* name;
        S::TDitherStyle dither;
        TBrushStyle style;
        bool (*dot)(int x, int y);  // band pixels in the band colour
    };
    // ds50, ds25 and ds10 set one pixel in every 2, 3 or 4 columns and rows, aligned to x and to
    // row 5; solid and cross stop one pixel short of the band's right and bottom edges (x < 163, y
    // < 14); cross draws only lines where x or y is a multiple of 8.
    const Row rows[] = {
        {"ds50", S::ds50, bsSolid,
         [](int x, int y) { return x % 2 == 0 && (y - 5) % 2 == 0 && y < 14; }},
        {"ds25", S::ds25, bsSolid,
         [](int x, int y) { return x % 3 == 0 && (y - 5) % 3 == 0 && y < 14; }},
        {"ds10", S::ds10, bsSolid,
         [](int x, int y) { return x % 4 == 0 && (y - 5) % 4 == 0 && y < 14; }},
        {"solid", S::ds100, bsSolid, [](int x, int y) { return x < 163 && y < 14; }},
        {"cross", S::ds100, bsCross,
         [](int x, int y) { return x < 163 && y < 14 && (x % 8 == 0 || y % 8 == 0); }},
    };
    for (const Row& row : rows) {
        SliderWindow w;
        S& s = *w.slider;
        w.Scale255();
        s.SetBProperty(S::ipShowCenter, false);
        s.SetCProperty(S::ipRangeColor, clRed);
        s.SetDProperty(S::ipVisualMin, 100);
        s.SetDProperty(S::ipVisualMax, 150);
        // ds100 stands for a brush style case, so those rows set the brush style instead of a
        // dither.
        if (row.dither == S::ds100)
            s.SetVisualMinMaxStyle(row.style);
        else
            s.SetVisualDitherStyle(row.dither);
        const QImage& image = w.Paint();
        // Columns 100 to 179 and rows 4 to 14 cover the whole band plus range fill on both sides;
        // ASSERT ends the test at the first wrong pixel instead of logging thousands.
        for (int y = 4; y <= 14; ++y)
            for (int x = 100; x < 180; ++x) {
                const bool band = x >= 114 && x < 164 && y >= 5 && y < 15 && row.dot(x, y);
                ASSERT_EQ(ColorAt(image, x, y), band ? clYellow : clRed)
                    << row.name << " (" << x << ", " << y << ")";
            }
    }
}

TEST(SliderPaint, NoBandOutsideTheRange) {
    // Bands that lie outside the thumbs' range of 50 to 200 or only touch its ends, and one of
    // zero width: none of them may paint any yellow.
    const std::pair<double, double> bands[] = {{200, 240}, {10, 50}, {0, 0}};
    for (auto [from, to] : bands) {
        SliderWindow w;
        w.Scale255();
        w.slider->SetDProperty(S::ipVisualMin, from);
        w.slider->SetDProperty(S::ipVisualMax, to);
        EXPECT_EQ(InkBox(w.Paint(), {0, 0, 283, 25}, clYellow).Right, INT32_MIN) << from;
    }
}

// Inverted: the first (left) thumb shows PosRight and still points right.
TEST(SliderPaint, InvertedSlider) {
    SliderWindow w;
    S& s = *w.slider;
    w.Scale255();
    // Inverted maps a value v to 14 + (255 - v), so 200 lands at 69 and 50 at 219, each thumb's
    // left edge being 7 less.
    s.SetBProperty(S::ipInverted, true);
    s.SetBProperty(S::ipShowCenter, false);
    s.SetCProperty(S::ipRangeColor, clRed);
    const QImage& image = w.Paint();
    EXPECT_EQ(s.SliderRects()[0], (TRect{62, 0, 76, 19}));    // 200 at 14 + 55
    EXPECT_EQ(s.SliderRects()[1], (TRect{212, 0, 226, 19}));  // 50 at 14 + 205
    ExpectHorizontalArrow(image, s.SliderRects()[0], 4, 9);
    ExpectHorizontalArrow(image, s.SliderRects()[1], 9, 4);
    // The range fill lies between the thumbs, from 76 to 211, and the pixel just left of the first
    // thumb is clWindow.
    ExpectPixels(image, {{76, 9, clRed}, {211, 9, clRed}, {61, 9, clWindow}}, "inverted range");
}

// Dragging the second thumb flattens it; the first stays raised with its corner in the
// parent's colour.
TEST(SliderPaint, FlatAndRaisedThumbCorners) {
    SliderWindow w;
    S& s = *w.slider;
    w.Scale255();
    // The window must be shown and exposed before QTest mouse events reach the slider.
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.Paint();
    // (214, 9) lies inside the second thumb (207 to 221), so the press starts a drag of thumb 1.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(214, 9));
    ASSERT_TRUE(s.Dragging());
    ASSERT_EQ(s.ActiveSlider(), 1);
    const QImage& image = w.Paint();
    // While dragged, the second thumb uses the same flat pattern as the thumbs of the flat test.
    ExpectPixels(image,
                 {{207, 0, clBtnShadow},
                  {220, 0, clBtnShadow},
                  {207, 18, clBtnShadow},
                  {220, 18, clBtnShadow},
                  {210, 0, clBtnText},
                  {207, 5, clBtnText},
                  {220, 5, clBtnText},
                  {210, 18, clBtnText},
                  {209, 2, clBtnFace}},
                 "flat second thumb");
    // The raised first thumb's top-left pixel takes the parent's colour; its outer edge is
    // cl3DLight top and left and cl3DDkShadow bottom and right, with clBtnHighlight and
    // clBtnShadow just inside.
    ExpectPixels(image,
                 {{57, 0, kWindowColor},
                  {70, 0, clBtnShadow},
                  {57, 18, clBtnShadow},
                  {70, 18, clBtnShadow},
                  {60, 0, cl3DLight},
                  {57, 5, cl3DLight},
                  {70, 5, cl3DDkShadow},
                  {60, 18, cl3DDkShadow},
                  {60, 1, clBtnHighlight},
                  {58, 5, clBtnHighlight},
                  {69, 5, clBtnShadow},
                  {60, 17, clBtnShadow},
                  {60, 3, clBtnFace}},
                 "raised first thumb");
    // Ends the drag begun by the press.
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(214, 9));
}

// A slider on a TPanel must take the panel's colour, while one on a plain QFrame must take the
// window's colour.
TEST(SliderPaint, PanelParentLendsItsColor) {
    constexpr TColor kPanelColor = 0x00336699;
    QWidget window;
    SetWindowColor(window, kWindowColor);
    auto* panel = new TPanel(&window);
    panel->SetColor(kPanelColor);
    auto* frame = new QFrame(&window);
    auto* onPanel = new TMultiSlider(panel);
    auto* onFrame = new TMultiSlider(frame);
    for (auto [slider, color] :
         {std::pair{onPanel, kPanelColor}, std::pair{onFrame, kWindowColor}}) {
        EXPECT_EQ(slider->GetParentColor(), color);
        // Repaints into the slider's canvas, whose image is then read directly.
        slider->Repaint();
        const QImage& image = *slider->Canvas()->Image();
        ExpectPixels(image,
                     {{2, 9, color}, {2, 20, color}, {slider->SliderRects()[0].Left, 0, color}},
                     "background and raised corner");
    }
}

TEST(SliderPaint, DoubleBufferedOffGivesTheSameImage) {
    SliderWindow w;
    S& s = *w.slider;
    w.Scale255();
    s.SetBProperty(S::ipShowLabels, true);
    s.SetTickMarks(S::tmBoth);
    s.SetDProperty(S::ipPosCenter, 120);
    s.SetDProperty(S::ipVisualMin, 90);
    s.SetDProperty(S::ipVisualMax, 160);
    // Copied because Paint returns a reference to an image that later paints overwrite.
    const QImage buffered = w.Paint().copy();
    EXPECT_EQ(s.Bitmap()->Width(), s.GetBoundsRect().Width());
    EXPECT_EQ(s.Bitmap()->Height(), s.GetBoundsRect().Height());
    // Magenta in the canvas would survive anywhere the unbuffered paint skipped a pixel, so
    // equality shows it covers the whole image.
    s.Canvas()->Image()->fill(Qt::magenta);
    s.SetBProperty(S::ipDoubleBuffered, false);
    EXPECT_EQ(w.Paint(), buffered);
}

// Vertical, 283 pixels tall, flat, no centre: the transposed image with the flat track one
// pixel shorter at each end and the plain range fill across columns 2..16.
TEST(SliderPaint, VerticalSlider) {
    SliderWindow w;
    S& s = *w.slider;
    s.SetBProperty(S::ipHorizontal, false);
    s.resize(s.width(), 283);
    s.SetDProperty(S::ipPosMax, 255);
    s.SetDProperty(S::ipPosRight, 200);
    s.SetDProperty(S::ipPosLeft, 50);
    s.SetBProperty(S::ipShowCenter, false);
    s.SetBProperty(S::ipCtl3D, false);
    s.SetCProperty(S::ipColor, clRed);
    s.SetCProperty(S::ipRangeColor, clLime);
    s.Resize();
    // Resize recomputes the width for the vertical layout.
    EXPECT_EQ(s.width(), 27);  // band 19 + right ticks 8
    const QImage& image = w.Paint();
    EXPECT_EQ(s.SliderRects()[0], (TRect{0, 57, 19, 71}));
    EXPECT_EQ(s.SliderRects()[1], (TRect{0, 207, 19, 221}));
    // Transposed, the flat track runs from row 15 to row 267, one pixel shorter at each end than
    // columns 14 to 268 in the horizontal test.
    ExpectPixels(image,
                 {{9, 14, kWindowColor},
                  {9, 15, clBtnText},
                  {9, 267, clBtnText},
                  {9, 268, kWindowColor},
                  {4, 30, clBtnText},
                  {14, 30, clBtnText},
                  {9, 30, clRed},
                  {3, 30, kWindowColor}},
                 "flat track (4, 15, 15, 268)");
    // The range fill spans columns 2 to 16; columns 1 and 17 keep the window colour.
    ExpectPixels(
        image,
        {{2, 71, clLime}, {16, 206, clLime}, {1, 100, kWindowColor}, {17, 100, kWindowColor}},
        "range fill (2, 71, 18, 208)");
    // The first thumb's arrow points down: base row y0 + 4, tip (x0 + 9, y0 + 13).
    const TRect first = s.SliderRects()[0];
    EXPECT_EQ(InkBox(image, Interior(first), clBtnText), (TRect{6, 61, 12, 66}));
    // The tip is a single pixel in column 9; its neighbour in column 8 is thumb face.
    EXPECT_EQ(ColorAt(image, 9, 66), clBtnText);
    EXPECT_EQ(ColorAt(image, 8, 66), clBtnFace);

    // Centre pair one pixel further along than transposed: bases at y0 + 6 and y0 + 8.
    s.SetBProperty(S::ipShowCenter, true);
    s.SetDProperty(S::ipPosCenter, 125);
    const QImage& centred = w.Paint();
    const TRect centre = s.SliderRects()[2];
    ASSERT_EQ(centre, (TRect{0, 132, 19, 146}));
    EXPECT_EQ(InkBox(centred, Interior(centre), clBtnText), (TRect{6, 135, 12, 143}));
    // Each column from 6 to 12 is inked on the two base rows, 138 and 140, and left as face on row
    // 139 between them.
    for (int x = 6; x <= 12; ++x) {
        EXPECT_EQ(ColorAt(centred, x, 138), clBtnText);
        EXPECT_EQ(ColorAt(centred, x, 139), clBtnFace);
        EXPECT_EQ(ColorAt(centred, x, 140), clBtnText);
    }
}

// Values the control cannot map sensibly still paint without a fault, and the off-screen
// bitmap never outgrows the control.
TEST(SliderPaint, DegenerateValuesPaint) {
    // Each write goes to a fresh window so one bad value cannot affect the next; painting must
    // finish, with (0, 0) still showing the window colour.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<int, double> writes[] = {
        {S::ipPosMax, 0},       {S::ipPosMax, inf},     {S::ipPosLeft, nan},
        {S::ipPosCenter, -inf}, {S::ipPosRight, 1e300},
    };
    for (auto [index, value] : writes) {
        SliderWindow w;
        w.slider->SetDProperty(index, value);
        w.slider->SetBProperty(S::ipShowSliderLabels, true);
        const QImage& image = w.Paint();
        EXPECT_EQ(ColorAt(image, 0, 0), kWindowColor) << index;
    }
    SliderWindow w;
    S& s = *w.slider;
    // With AutoSize off, the extreme thumb sizes must not change the control's size, the bitmap
    // must stay 21 rows tall and Margin must stay bounded.
    s.SetBProperty(S::ipAutoSize, false);
    s.SetIProperty(S::ipSliderSize, INT32_MAX);
    s.SetIProperty(S::ipSliderMinHeight, INT32_MIN);
    w.Paint();
    EXPECT_EQ(s.size(), QSize(200, 21));
    EXPECT_EQ(s.Bitmap()->Height(), 21);
    EXPECT_LT(s.Margin(), 1 << 20);
    // A negative thumb size on a 5 by 5 control must still give a bitmap exactly as wide as the
    // control.
    s.SetIProperty(S::ipSliderSize, -5);
    s.resize(5, 5);
    w.Paint();
    EXPECT_EQ(s.Bitmap()->Width(), 5);
}
