// Where the view puts the picture: fitted into the widget, centred, never enlarged past 100 %,
// and where a picture coordinate lands on screen at that scale.
#pragma once

#include <cstdint>

#include "vcl/Types.h"

struct TViewFit {
    double zoom = 1.0;  // screen pixels per picture pixel, at most 1
    TRect rect;         // the displayed picture in widget coordinates
};

// zoom = min(1, viewW / pictureW, viewH / pictureH); the picture's displayed size is its size
// times zoom, rounded, at least one pixel; the rectangle is centred (an empty picture gives an
// empty rectangle at the centre and zoom 1).
TViewFit FitPicture(int pictureW, int pictureH, int viewW, int viewH);

// The displayed length of `length` picture pixels at `zoom`: rounded, at least 1 (0 for 0).
int ScaledLength(int length, double zoom);

// Screen coordinate of the centre of picture pixel `p` along one axis: origin + (p + 0.5) * zoom.
double PixelCentreOnScreen(int origin, int64_t p, double zoom);
