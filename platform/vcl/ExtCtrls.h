// A panel: a frame filled with its own Color, on which child controls paint. A shape: a
// rectangle outlined with its pen and filled with its brush colour, reporting mouse presses.
#pragma once

#include <QFrame>
#include <QWidget>

#include "vcl/Controls.h"
#include "vcl/Method.h"
#include "vcl/Types.h"

class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent = nullptr);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    TColor color_ = clBtnFace;
};

using TMouseEvent =
    TMethod<void(void* sender, TMouseButton button, TShiftState shift, int x, int y)>;

class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent = nullptr);

    // clNone leaves the inside unpainted.
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);

    // Any mouse button, with the position in the shape's own pixels.
    TMouseEvent OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TColor brushColor_ = clWhite;
};
