// A canvas drawing into an ie24RGB bitmap in top-down picture coordinates, with the class
// library's pixel rules for rectangles.
#pragma once

#include <cstdint>
#include "vcl/BrushPen.h"

#include "vcl/Types.h"

class TIEBitmap;

struct TIEBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
};

struct TIEPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
};

class TIECanvas {
public:
    explicit TIECanvas(TIEBitmap& bitmap) : bitmap_(bitmap) {}

    // Outline with the pen, inside filled with the brush when it is bsSolid (this canvas
    // draws no hatching). The rectangle covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1; a
    // pen of width w draws each side as a band of w pixels centred on that side's outermost
    // pixel line, the odd pixel of an even width towards the top left: the band starts w / 2
    // pixels left of (above) the line, so width 1 lies on the outermost pixels, width 2 covers
    // x1 - 1 .. x1 on the left and x2 - 2 .. x2 - 1 on the right. With psClear the brush alone
    // covers x1 .. x2 - 2 and y1 .. y2 - 2. Corners given in either order; an empty rectangle draws
    // nothing.
    void Rectangle(int x1, int y1, int x2, int y2);

    TIEBrush Brush;
    TIEPen Pen;
    // Drawing lands only inside this rectangle (and the bitmap): callers that draw one picture
    // in bands give each band a canvas of its own clipped to it.
    TRect Clip{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

private:
    void FillRect(int left, int top, int right, int bottom, TColor color);

    TIEBitmap& bitmap_;
};
