// The canvas's pixel rules, checked over whole small images against the rule written out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vcl/Graphics.h"

namespace {

// Three distinct colours, so each pixel shows whether the background, the pen or the brush painted
// it.
constexpr TColor kPaper = 0x00EEEEEE;
constexpr TColor kPen = 0x00112233;
constexpr TColor kInk = 0x00445566;

// A fresh 12 by 10 image filled with paper and drawn on through a canvas whose pen and brush
// colours are set. Each check starts from its own Surface.
struct Surface {
    QImage image{12, 10, QImage::Format_RGB32};
    TCanvas canvas{&image};
    Surface() {
        image.fill(ColorToRgb(kPaper));
        canvas.Pen.Color = kPen;
        canvas.Brush.Color = kInk;
    }
};

// Every pixel of the image equals expected(x, y); reports the first one that does not.
::testing::AssertionResult ImageIs(const TCanvas& canvas,
                                   const std::function<TColor(int, int)>& expected) {
    const QImage& image = *canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (canvas.Pixel(x, y) != expected(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << canvas.Pixel(x, y)
                       << ", expected " << expected(x, y);
    return ::testing::AssertionSuccess();
}

// Half-open on the right and bottom: Inside(x, y, 2, 3, 8, 7) covers x 2..7 and y 3..6, the same
// span a TRect covers in these checks.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

TEST(VclCanvas, RectangleFillRectAndClearPen) {
    Surface s;
    // The pen paints a one-pixel border over x 2..7 and y 3..6, and the brush fills the inner x
    // 3..6 and y 4..5.
    s.canvas.Rectangle({2, 3, 8, 7});
    EXPECT_TRUE(ImageIs(s.canvas, [](int x, int y) {
        if (!Inside(x, y, 2, 3, 8, 7)) return kPaper;
        return Inside(x, y, 3, 4, 7, 6) ? kInk : kPen;
    }));

    Surface clear;
    // With a clear pen the brush fills one pixel less on the right and bottom: x 2..6 and y 3..5.
    clear.canvas.Pen.Style = psClear;
    clear.canvas.Rectangle({2, 3, 8, 7});
    EXPECT_TRUE(ImageIs(clear.canvas,
                        [](int x, int y) { return Inside(x, y, 2, 3, 7, 6) ? kInk : kPaper; }));

    Surface fill;
    fill.canvas.FillRect({2, 3, 8, 7});
    // Right lies left of left and bottom lies above top, so neither FillRect nor Rectangle paints
    // anything.
    fill.canvas.FillRect({9, 9, 4, 4});  // inverted: nothing
    fill.canvas.Rectangle({9, 9, 4, 4});
    EXPECT_TRUE(ImageIs(fill.canvas,
                        [](int x, int y) { return Inside(x, y, 2, 3, 8, 7) ? kInk : kPaper; }));

    Surface wide;  // partly outside: clipped
    // A 2-pixel pen on {-1, -1, 6, 6} makes the border two pixels deep, leaving the brush only x
    // 1..3 and y 1..3. Pixels at negative coordinates are not drawn.
    wide.canvas.Pen.Width = 2;
    wide.canvas.Rectangle({-1, -1, 6, 6});
    EXPECT_TRUE(ImageIs(wide.canvas, [](int x, int y) {
        if (!Inside(x, y, -1, -1, 6, 6)) return kPaper;
        return Inside(x, y, 1, 1, 4, 4) ? kInk : kPen;
    }));
}

TEST(VclCanvas, Frame3DCornersAndShrink) {
    constexpr TColor kLight = 0x00AAAAAA, kDark = 0x00333333;
    Surface s;
    TRect r{1, 1, 7, 6};
    // Frame3D shrinks r by the frame width on each side: {1, 1, 7, 6} becomes {2, 2, 6, 5}.
    Frame3D(s.canvas, r, kLight, kDark, 1);
    EXPECT_EQ(r, (TRect{2, 2, 6, 5}));
    EXPECT_TRUE(ImageIs(s.canvas, [](int x, int y) {
        if (!Inside(x, y, 1, 1, 7, 6) || Inside(x, y, 2, 2, 6, 5)) return kPaper;
        // Right and bottom edges, with the top-right and bottom-left corners, are dark.
        return (x == 6 || y == 5) ? kDark : kLight;
    }));
    // Width 2 on {2, 2, 6, 5} gives {4, 4, 4, 3}, so left equals right and top passes bottom.
    Frame3D(s.canvas, r, kDark, kLight, 2);
    EXPECT_EQ(r, (TRect{4, 4, 4, 3}));
}

TEST(VclCanvas, LinesLeaveTheEndPoint) {
    Surface s;
    // Each LineTo paints up to but not including its end point and leaves the pen there. So (1,1)
    // to (5,1) covers x 1..4, then (5,1) to (5,4) covers y 1..3, and (0,9) to (3,6) covers (0,9),
    // (1,8) and (2,7).
    s.canvas.MoveTo(1, 1);
    s.canvas.LineTo(5, 1);
    s.canvas.LineTo(5, 4);
    s.canvas.MoveTo(0, 9);
    s.canvas.LineTo(3, 6);
    EXPECT_EQ(s.canvas.PenPos(), (TPoint{3, 6}));
    EXPECT_TRUE(ImageIs(s.canvas, [](int x, int y) {
        const bool on =
            (y == 1 && x >= 1 && x <= 4) || (x == 5 && y >= 1 && y <= 3) || (x + y == 9 && x <= 2);
        return on ? kPen : kPaper;
    }));
    Surface clear;
    clear.canvas.Pen.Style = psClear;
    // A clear pen paints nothing at all.
    clear.canvas.LineTo(8, 8);
    EXPECT_TRUE(ImageIs(clear.canvas, [](int, int) { return kPaper; }));
}

TEST(VclCanvas, BrushStyles) {
    struct Row {
        TBrushStyle style;
        bool (*hit)(int x, int y);
    };
    // The hatches repeat every 8 pixels, counted from image coordinates rather than the
    // rectangle's corner. The diagonal rules add 16 so that x - y stays non-negative before the
    // modulus.
    const Row rows[] = {
        {bsSolid, [](int, int) { return true; }},
        {bsClear, [](int, int) { return false; }},
        {bsHorizontal, [](int, int y) { return y % 8 == 0; }},
        {bsVertical, [](int x, int) { return x % 8 == 0; }},
        {bsFDiagonal, [](int x, int y) { return (x - y + 16) % 8 == 0; }},
        {bsBDiagonal, [](int x, int y) { return (x + y) % 8 == 0; }},
        {bsCross, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {bsDiagCross, [](int x, int y) { return (x - y + 16) % 8 == 0 || (x + y) % 8 == 0; }},
    };
    for (const Row& row : rows) {
        Surface s;
        s.canvas.Brush.Style = row.style;
        s.canvas.FillRect({1, 1, 11, 9});
        EXPECT_TRUE(ImageIs(s.canvas, [&](int x, int y) {
            return Inside(x, y, 1, 1, 11, 9) && row.hit(x, y) ? kInk : kPaper;
        })) << int(row.style);
    }
}

TEST(VclCanvas, PolygonFillsAndOutlines) {
    Surface s;
    // The vertices and edges take the pen and the interior takes the brush. Nothing outside rows
    // 1..7 and columns 1..6 changes.
    const TPoint triangle[] = {{1, 1}, {1, 7}, {6, 4}};
    s.canvas.Polygon(triangle);
    for (const TPoint& p : triangle) EXPECT_EQ(s.canvas.Pixel(p.X, p.Y), kPen);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(s.canvas.Pixel(1, y), y >= 1 && y <= 7 ? kPen : kPaper) << y;  // base
        EXPECT_EQ(s.canvas.Pixel(6, y), y == 4 ? kPen : kPaper) << y;            // tip
        EXPECT_EQ(s.canvas.Pixel(0, y), kPaper);
        EXPECT_EQ(s.canvas.Pixel(7, y), kPaper);
    }
    EXPECT_EQ(s.canvas.Pixel(3, 4), kInk);  // inside: the brush
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(s.canvas.Pixel(x, 0), kPaper);
        EXPECT_EQ(s.canvas.Pixel(x, 8), kPaper);
    }
}

TEST(VclCanvas, FocusRectIsDottedAndUndoesItself) {
    Surface s;
    // Filling with ink first makes the inversion visible: each dotted pixel becomes kInk ^
    // 0xFFFFFF.
    s.canvas.FillRect({0, 0, 12, 10});
    const QImage before = s.image.copy();
    // Only border pixels with x + y even are inverted, so drawing the same rectangle a second time
    // restores the image exactly.
    s.canvas.DrawFocusRect({1, 1, 9, 7});
    EXPECT_TRUE(ImageIs(s.canvas, [](int x, int y) {
        const bool border = Inside(x, y, 1, 1, 9, 7) && !Inside(x, y, 2, 2, 8, 6);
        return border && (x + y) % 2 == 0 ? kInk ^ 0xFFFFFF : kInk;
    }));
    s.canvas.DrawFocusRect({1, 1, 9, 7});
    EXPECT_EQ(s.image, before);
}

TEST(VclCanvas, BitmapResizeAndDraw) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.Width(), 0);
    bitmap.Canvas()->FillRect({0, 0, 5, 5});  // empty bitmap: nothing to paint, no fault
    bitmap.SetWidth(4);
    bitmap.SetHeight(3);
    bitmap.Canvas()->Brush.Color = kInk;
    bitmap.Canvas()->FillRect({0, 0, 4, 3});
    bitmap.Canvas()->SetPixel(3, 2, kPen);
    // Growing keeps the old pixels and paints the new area white. A read past the width, such as
    // (6, 0), gives clNone.
    bitmap.SetSize(6, 5);  // the old pixels stay
    EXPECT_EQ(bitmap.Canvas()->Pixel(3, 2), kPen);
    EXPECT_EQ(bitmap.Canvas()->Pixel(0, 0), kInk);
    EXPECT_EQ(bitmap.Canvas()->Pixel(5, 4), clWhite);
    EXPECT_EQ(bitmap.Canvas()->Pixel(6, 0), clNone);

    Surface s;
    // Drawn at (-2, 8), bitmap columns 2..5 land on x 0..3 and rows 0..1 on y 8..9. Columns 2..3
    // were ink and 4..5 white, so x 0..1 read ink and x 2..3 white.
    s.canvas.Draw(-2, 8, bitmap);  // clipped on the left and below
    EXPECT_TRUE(ImageIs(s.canvas, [](int x, int y) {
        if (!Inside(x, y, 0, 8, 4, 10)) return kPaper;
        return x < 2 ? kInk : clWhite;
    }));
}

TEST(VclCanvas, TextCellAndLock) {
    Surface s;
    // The canvas holds the address of s.image, so it draws on the replacing 60 by 20 image.
    s.image = QImage(60, 20, QImage::Format_RGB32);
    s.image.fill(ColorToRgb(kPaper));
    EXPECT_EQ(s.canvas.TextHeight("123"), 13);
    const int w = s.canvas.TextWidth("255");
    EXPECT_GT(w, 10);
    s.canvas.Brush.Style = bsClear;
    s.canvas.TextOut(5, 3, "255");
    // These are the bounds of every changed pixel, which must lie inside the text cell starting at
    // (5, 3) that is w wide and 13 high.
    int inkLeft = 60, inkRight = -1, inkTop = 20, inkBottom = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            if (s.canvas.Pixel(x, y) != kPaper) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    EXPECT_GE(inkLeft, 5);
    EXPECT_LT(inkRight, 5 + w);
    EXPECT_GE(inkTop, 3);
    EXPECT_LT(inkBottom, 3 + 13);

    // A solid brush fills the cell background, so its corner (30, 3) reads ink.
    s.canvas.Brush.Style = bsSolid;  // an opaque cell
    s.canvas.TextOut(30, 3, "1");
    EXPECT_EQ(s.canvas.Pixel(30, 3), kInk);

    // Each Lock raises the count by one, and each Unlock lowers it without going below 0.
    s.canvas.Lock();
    s.canvas.Lock();
    EXPECT_EQ(s.canvas.LockCount(), 2);
    s.canvas.Unlock();
    s.canvas.Unlock();
    s.canvas.Unlock();  // unbalanced: ignored
    EXPECT_EQ(s.canvas.LockCount(), 0);
}
