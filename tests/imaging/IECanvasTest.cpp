// Rectangles on the bitmap canvas.
#include <gtest/gtest.h>

#include <string>

#include "imaging/IECanvas.h"
#include "imaging/TIEBitmap.h"

namespace {

// The picture as text, '#' for the pen colour, 'o' for the brush colour, '.' for the rest.
std::string Picture(const TIEBitmap& bitmap) {
    // Only the exact pen and brush colours get a mark; the black ground and any other colour print
    // as '.', and each row ends in a newline, so a mismatch shows as a grid.
    std::string text;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.PixelColor(x, y);
            text += c == clRed ? '#' : c == clLime ? 'o' : '.';
        }
        text += '\n';
    }
    return text;
}

std::string Draw(int width, TBrushStyle brush, TPenStyle pen, int x1, int y1, int x2, int y2) {
    // Each case draws on a fresh black 8 x 7 bitmap, so no case sees another's pixels.
    TIEBitmap bitmap(8, 7, ie24RGB);
    bitmap.Fill(clBlack);
    TIECanvas& canvas = bitmap.IECanvas();
    canvas.Brush.Style = brush;
    canvas.Brush.Color = clLime;
    canvas.Pen.Color = clRed;
    canvas.Pen.Style = pen;
    canvas.Pen.Width = width;
    canvas.Rectangle(x1, y1, x2, y2);
    return Picture(bitmap);
}

TEST(IECanvas, RectangleOutlinesByPenWidth) {
    struct Case {
        const char* name;
        int width;
        TBrushStyle brush;
        TPenStyle pen;
        int x1, y1, x2, y2;
        // With corners (1,1) and (6,5) a one-pixel pen draws columns 1 to 5 and rows 1 to 4. With
        // width 2 and corners (2,2), (7,6) those outermost pixels become columns 2 to 6 and rows 2
        // to 5, and the pen covers one more pixel out and one in: columns 1 to 6, rows 1 to 5.
        // Without a pen the brush ends a pixel earlier, at column 4 and row 3. In the clipped case
        // only column 2, the right edge, falls on the picture; equal x corners draw nothing even
        // with a solid brush.
        const char* picture;
    } cases[] = {
        {"width 1 on the outermost pixels, right and bottom exclusive", 1, bsClear, psSolid, 1, 1,
         6, 5,
         "........\n"
         ".#####..\n"
         ".#...#..\n"
         ".#...#..\n"
         ".#####..\n"
         "........\n"
         "........\n"},
        {"width 2 one pixel out, one in", 2, bsClear, psSolid, 2, 2, 7, 6,
         "........\n"
         ".######.\n"
         ".######.\n"
         ".##..##.\n"
         ".######.\n"
         ".######.\n"
         "........\n"},
        {"width 3 one pixel out, one in", 3, bsClear, psSolid, 2, 2, 7, 6,
         "........\n"
         ".#######\n"
         ".#######\n"
         ".#######\n"
         ".#######\n"
         ".#######\n"
         ".#######\n"},
        {"solid brush fills the inside", 1, bsSolid, psSolid, 1, 1, 6, 5,
         "........\n"
         ".#####..\n"
         ".#ooo#..\n"
         ".#ooo#..\n"
         ".#####..\n"
         "........\n"
         "........\n"},
        {"clear pen: the brush stops a pixel short; corners swapped", 1, bsSolid, psClear, 6, 5, 1,
         1,
         "........\n"
         ".oooo...\n"
         ".oooo...\n"
         ".oooo...\n"
         "........\n"
         "........\n"
         "........\n"},
        {"clipped at the picture's edges", 1, bsClear, psSolid, -2, -1, 3, 20,
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"},
        {"empty rectangle draws nothing", 4, bsSolid, psSolid, 3, 1, 3, 6,
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.width, c.brush, c.pen, c.x1, c.y1, c.x2, c.y2), c.picture) << c.name;
    }
}

// IECanvas hands back the same canvas on every call, so a setting made through one call is seen by
// the next.
TEST(IECanvas, OneCanvasPerBitmapKeepsItsSettings) {
    TIEBitmap bitmap(4, 4, ie24RGB);
    bitmap.IECanvas().Pen.Width = 5;
    EXPECT_EQ(&bitmap.IECanvas(), &bitmap.IECanvas());
    EXPECT_EQ(bitmap.IECanvas().Pen.Width, 5);
}

}  // namespace
