// What the view paints: the picture fitted and centred, the right way up, layers stacked,
// visible line objects over them.
#include <QPainter>
#include <string>
#include <vector>

#include "view/ViewFixture.h"
#include "view/ViewGeometry.h"

namespace {

// rect is the expected screen rectangle with exclusive right and bottom edges. For example, {100,
// 75, 200, 125} covers a 100x50 picture centred in a 300x200 view.
struct FitRow {
    const char* name;
    int pictureW, pictureH, viewW, viewH;
    double zoom;
    TRect rect;
};

// For example, 6000x4000 in 633x766 fits the width at 633/6000, giving 422 rows, and (766-422)/2 =
// 172 gives a top of 172 and a bottom of 594. The empty picture keeps zoom 1 with a zero-size rect
// at the view centre. The 60000x20 strip scales to 0.1 rows yet keeps row 99.
const FitRow kFitRows[] = {
    {"SmallerStaysAt100", 100, 50, 300, 200, 1.0, {100, 75, 200, 125}},
    {"SameSize", 300, 200, 300, 200, 1.0, {0, 0, 300, 200}},
    {"WiderIsFittedToTheWidth", 600, 300, 300, 300, 0.5, {0, 75, 300, 225}},
    {"TallerIsFittedToTheHeight", 200, 800, 300, 400, 0.5, {100, 0, 200, 400}},
    {"LargePhotoInTheToolWindowView", 6000, 4000, 633, 766, 633.0 / 6000, {0, 172, 633, 594}},
    {"EmptyPicture", 0, 0, 300, 200, 1.0, {150, 100, 150, 100}},
    {"ThinStripKeepsOneRow", 60000, 20, 300, 200, 0.005, {0, 99, 300, 100}},
};

void PrintTo(const FitRow& row, std::ostream* os) { *os << row.name; }

class FitTest : public ViewTest, public ::testing::WithParamInterface<FitRow> {};

TEST_P(FitTest, ZoomAndRectangle) {
    const FitRow& row = GetParam();
    // FitPicture is checked as pure geometry, without a widget.
    const TViewFit fit = FitPicture(row.pictureW, row.pictureH, row.viewW, row.viewH);
    EXPECT_DOUBLE_EQ(fit.zoom, row.zoom);
    EXPECT_EQ(fit.rect, row.rect);
}

// The widget must report the same zoom and rectangle and paint exactly that rectangle red, with
// button face everywhere else. For "EmptyPicture" this means no red pixel at all.
TEST_P(FitTest, WidgetShowsThePictureThereOnButtonFace) {
    const FitRow& row = GetParam();
    const auto picture = SolidPicture(row.pictureW, row.pictureH, clRed);
    view.resize(row.viewW, row.viewH);
    view.SetExternalBitmap(picture.get());
    EXPECT_DOUBLE_EQ(view.Zoom(), row.zoom);
    EXPECT_EQ(view.PictureRect(), row.rect);

    const QImage screen = Grab();
    for (int y = 0; y < row.viewH; ++y) {
        for (int x = 0; x < row.viewW; ++x) {
            const bool inside = row.rect.Contains({x, y});
            ASSERT_EQ(screen.pixel(x, y), Rgb(inside ? clRed : clBtnFace)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(View, FitTest, ::testing::ValuesIn(kFitRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Each picture row its own colour; row 0 must come out at the top of the screen.
TEST_F(ViewTest, ColourPictureIsShownTheRightWayUpFromBgrBytes) {
    TIEBitmap picture(3, 4, ie24RGB);
    for (int row = 0; row < 4; ++row) {
        uint8_t* line = picture.ScanLine(row);
        for (int x = 0; x < 3; ++x) {
            // Bytes are stored blue, green, red per pixel. Blue varies with row and column, so
            // every pixel is distinct: row 3, column 2 holds 0x32.
            line[3 * x + 0] = static_cast<uint8_t>(0x10 * row + x);  // blue
            line[3 * x + 1] = 0x80;                                  // green
            line[3 * x + 2] = 0xF0;                                  // red
        }
    }
    view.resize(3, 4);
    view.SetExternalBitmap(&picture);
    const QImage screen = Grab();
    for (int y = 0; y < 4; ++y) {
        // Picture row y must appear at screen row y, not counted from the bottom.
        for (int x = 0; x < 3; ++x) EXPECT_EQ(screen.pixel(x, y), qRgb(0xF0, 0x80, 0x10 * y + x));
    }
}

TEST_F(ViewTest, GrayPictureIsShownAsGray) {
    TIEBitmap picture(2, 3, ie8g);
    for (int row = 0; row < 3; ++row) {
        // A gray byte v must come out as (v, v, v); the values here run from 0 to 81.
        for (int x = 0; x < 2; ++x) picture.ScanLine(row)[x] = static_cast<uint8_t>(40 * row + x);
    }
    view.resize(2, 3);
    view.SetExternalBitmap(&picture);
    const QImage screen = Grab();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(screen.pixel(x, y), qRgb(40 * y + x, 40 * y + x, 40 * y + x));
    }
}

TEST_F(ViewTest, OtherPixelFormatsAreNotDrawn) {
    TIEBitmap picture(4, 4, ie32f);
    // A floating-point picture is not drawn at all, so the button-face background shows through.
    picture.Fill(0.5);
    view.resize(4, 4);
    view.SetExternalBitmap(&picture);
    EXPECT_EQ(Grab().pixel(1, 1), Rgb(clBtnFace));
}

// Four solid quadrants shrunk to half: each screen quadrant keeps its colour, so the picture
// is neither flipped nor shifted when it is scaled.
TEST_F(ViewTest, ShrunkPictureKeepsItsQuadrants) {
    // The 200x100 picture shown in a 100x50 view is at zoom 0.5, so each 100x50 quadrant becomes
    // 50x25 on screen.
    const TColor colours[2][2] = {{clRed, clLime}, {clBlue, clYellow}};  // [top/bottom][left/right]
    TIEBitmap picture(200, 100, ie24RGB);
    for (int row = 0; row < 100; ++row) {
        for (int x = 0; x < 200; ++x) picture.SetPixelColor(x, row, colours[row / 50][x / 100]);
    }
    view.resize(100, 50);
    view.SetExternalBitmap(&picture);
    const QImage screen = Grab();
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_EQ(screen.pixel(x, y), Rgb(colours[y / 25][x / 50])) << x << "," << y;
        }
    }
}

TEST_F(ViewTest, UpperLayersAreDrawnOpaqueAtThePictureScale) {
    const auto base = SolidPicture(200, 200, clRed);
    view.resize(100, 100);  // zoom 0.5
    view.SetExternalBitmap(base.get());
    view.LayersAdd();
    // The 100x60 blue layer is scaled like the base, so it covers screen 50x30 from the top-left.
    // That is why (49,29) is blue while (50,29) and (49,30) stay red.
    view.CurrentLayer()->Bitmap()->Allocate(100, 60, ie24RGB);
    view.CurrentLayer()->Bitmap()->Fill(clBlue);
    view.LayersAdd();
    view.CurrentLayer()->Bitmap()->Allocate(100, 100, ie32f);  // not drawn: covers nothing

    const QImage screen = Grab();
    EXPECT_EQ(screen.pixel(0, 0), Rgb(clBlue));
    EXPECT_EQ(screen.pixel(49, 29), Rgb(clBlue));
    EXPECT_EQ(screen.pixel(50, 29), Rgb(clRed));
    EXPECT_EQ(screen.pixel(49, 30), Rgb(clRed));
    // Red at the far corner shows that the floating-point top layer covered nothing.
    EXPECT_EQ(screen.pixel(99, 99), Rgb(clRed));
}

// A widget laid out at no size paints nothing and shows the picture once it has a size again.
TEST_F(ViewTest, ZeroSizedWidgetRecovers) {
    const auto picture = SolidPicture(40, 20, clRed);
    view.resize(0, 0);
    view.SetExternalBitmap(picture.get());
    AddObject(Line(0, 0, 1, 20, 1, clBlack));
    view.show();
    // Painting at 0x0 must not leave a negative zoom behind.
    view.Update();
    EXPECT_GE(view.Zoom(), 0.0);

    // At 20x10 the 40x20 picture is at zoom 0.5, so the line at picture column 0 lands on screen
    // column 0.
    view.resize(20, 10);
    const QImage screen = Grab();
    EXPECT_EQ(screen.pixel(0, 5), Rgb(clBlack)) << "the line, scaled with the picture";
    EXPECT_EQ(screen.pixel(10, 5), Rgb(clRed));
}

struct LineRow {
    const char* name;
    int pictureW, pictureH, viewW, viewH;
    TIEVObject object;
    // painted is a screen rectangle with exclusive edges; an empty rectangle means the object must
    // leave no pen-coloured pixel.
    TRect painted;  // the screen pixels in the pen colour; empty for none
};

// For example, a pen 3 wide on column 5 covers columns 4 to 6. The 10x10 picture centred in 20x10
// starts at x=5, so column 2 lands on 7. At zoom 0.25, picture row 9 maps to row 2.25, and its
// 0.25-row height still keeps one screen row. A pen 4 wide at half zoom covers columns 4 and 5.
const LineRow kLineRows[] = {
    {"Vertical", 20, 10, 20, 10, Line(5, 0, 1, 10), {5, 0, 6, 10}},
    {"Horizontal", 20, 10, 20, 10, Line(0, 3, 20, 1), {0, 3, 20, 4}},
    {"ShortSegment", 20, 10, 20, 10, Line(2, 4, 1, 3), {2, 4, 3, 7}},
    {"OnePixel", 20, 10, 20, 10, Line(7, 7, 1, 1), {7, 7, 8, 8}},
    {"PenThreeWide", 20, 10, 20, 10, Line(5, 0, 1, 10, 3), {4, 0, 7, 10}},
    {"RedPenColour", 20, 10, 20, 10, Line(5, 0, 1, 10, 1, clRed), {5, 0, 6, 10}},
    {"CentredPicture", 10, 10, 20, 10, Line(2, 0, 1, 10), {7, 0, 8, 10}},
    {"HalvedPicture", 40, 20, 20, 10, Line(10, 0, 1, 20), {5, 0, 6, 10}},
    {"QuarterKeepsOneScreenPixel", 80, 40, 20, 10, Line(0, 9, 80, 1), {0, 2, 20, 3}},
    {"HalvedPenFour", 40, 20, 20, 10, Line(10, 0, 1, 20, 4), {4, 0, 6, 10}},
    {"NotVisible", 20, 10, 20, 10, Line(5, 0, 1, 10, 1, kGreen, StyleSet(ievsSelectable)), {}},
    {"NotALine", 20, 10, 20, 10, Line(5, 0, 1, 10, 1, kGreen, kVisible, iekNONE), {}},
    {"NoWidth", 20, 10, 20, 10, Line(5, 0, 0, 10), {}},
    {"NoHeight", 20, 10, 20, 10, Line(0, 3, 20, 0), {}},
    {"NegativeWidth", 20, 10, 20, 10, Line(5, 3, -4, 1), {}},
};

void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class LineTest : public ViewTest, public ::testing::WithParamInterface<LineRow> {};

TEST_P(LineTest, PaintsExactlyItsPixels) {
    const LineRow& row = GetParam();
    const auto picture = SolidPicture(row.pictureW, row.pictureH, clWhite);
    view.resize(row.viewW, row.viewH);
    view.SetExternalBitmap(picture.get());
    AddObject(row.object);

    const QImage screen = Grab();
    const TRect shown = view.PictureRect();
    for (int y = 0; y < row.viewH; ++y) {
        for (int x = 0; x < row.viewW; ++x) {
            // Each pixel must be the pen colour inside painted, white elsewhere in the picture
            // rectangle, and button face outside it.
            const QRgb expected = row.painted.Contains({x, y}) ? Rgb(row.object.penColor)
                                  : shown.Contains({x, y})     ? Rgb(clWhite)
                                                               : Rgb(clBtnFace);
            ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(View, LineTest, ::testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, RemovedObjectIsNoLongerPainted) {
    const auto picture = SolidPicture(20, 10, clWhite);
    view.resize(20, 10);
    view.SetExternalBitmap(picture.get());
    const int32_t h = AddObject(Line(5, 0, 1, 10, 1, clRed));
    ASSERT_EQ(Grab().pixel(5, 5), Rgb(clRed));
    view.RemoveObject(h);
    // After the removal, the next paint shows the white picture where the line was.
    EXPECT_EQ(Grab().pixel(5, 5), Rgb(clWhite));
}

}  // namespace
