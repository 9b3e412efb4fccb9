#include "vcl/ExtCtrls.h"

#include <QMouseEvent>
#include <QPainter>

#include "vcl/Graphics.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    SetColor(clBtnFace);
}

void TPanel::SetColor(TColor color) {
    color_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(ColorToRgb(color)));
    setPalette(p);
}

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(TColor color) {
    brushColor_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outline = rect().adjusted(0, 0, -1, -1);  // a 1-pixel black pen on the border
    if (brushColor_ != clNone) {
        painter.fillRect(rect(), QColor::fromRgb(ColorToRgb(brushColor_)));
    }
    painter.setPen(Qt::black);
    painter.drawRect(outline);
}

void TShape::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(this, Button(*event), MouseShift(*event), p.x(), p.y());
}
