#include "imaging/IECanvas.h"

#include <algorithm>
#include <utility>

#include "imaging/TIEBitmap.h"

void TIECanvas::FillRect(int left, int top, int right, int bottom, TColor color) {
    if (bitmap_.PixelFormat() != ie24RGB) return;
    left = std::max({left, Clip.Left, 0});
    top = std::max({top, Clip.Top, 0});
    right = std::min({right, Clip.Right, bitmap_.Width()});
    bottom = std::min({bottom, Clip.Bottom, bitmap_.Height()});
    const uint8_t bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (int row = top; row < bottom; ++row) {
        uint8_t* p = bitmap_.ScanLine(row);
        for (int x = left; x < right; ++x) std::copy(bgr, bgr + 3, p + 3 * x);
    }
}

void TIECanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    if (Pen.Style == psClear) {  // without a pen the brush stops one pixel short
        if (Brush.Style == bsSolid) FillRect(x1, y1, x2 - 1, y2 - 1, Brush.Color);
        return;
    }
    if (Brush.Style == bsSolid) FillRect(x1, y1, x2, y2, Brush.Color);
    const int w = std::max(Pen.Width, 1);
    const int out = w / 2;  // pixels of the band outside the side's outermost line
    // Sides as bands: left, right (full height of the outline), then top and bottom.
    const int left = x1 - out, right = x2 - 1 - out, top = y1 - out, bottom = y2 - 1 - out;
    FillRect(left, top, left + w, bottom + w, Pen.Color);
    FillRect(right, top, right + w, bottom + w, Pen.Color);
    FillRect(left, top, right + w, top + w, Pen.Color);
    FillRect(left, bottom, right + w, bottom + w, Pen.Color);
}
