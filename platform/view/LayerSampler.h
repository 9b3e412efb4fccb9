// Draws one layer's bitmap into the screen image by nearest sampling: only the pixels that
// reach the screen are read, and the bitmap is only read.
#pragma once

#include <QImage>
#include <QPoint>

class TIEBitmap;

// Draws `bitmap` at `zoom` with its top-left corner at `origin` of `target` (Format_RGB32),
// opaque and clipped to `target`. Display column c of the scaled bitmap (width w shown as
// ScaledLength(w, zoom) = sw columns) shows bitmap column min(w - 1, floor((c + 0.5) * w / sw)),
// and likewise for rows, picture row 0 at the top. Draws ie24RGB (B, G, R) and ie8g (gray);
// returns false and draws nothing for any other format or an empty bitmap.
bool SampleLayer(const TIEBitmap& bitmap, double zoom, QPoint origin, QImage& target);
