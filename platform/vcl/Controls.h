// A custom control of the class library on a QWidget: it paints itself onto its own canvas
// (an image of the widget's size that the paint event blits) and receives input through the
// class library's overridable operations and a window procedure.
#pragma once

#include <QImage>
#include <QWidget>

#include "vcl/Graphics.h"
#include "vcl/Messages.h"

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

class QMouseEvent;
// The shift state (keys and held buttons) and the button of a mouse event.
TShiftState MouseShift(const QMouseEvent& e);
TMouseButton Button(const QMouseEvent& e);

class TCustomControl : public QWidget {
public:
    explicit TCustomControl(QWidget* parent = nullptr);

    // The control's own canvas, as large as the widget.
    TCanvas* Canvas() {
        FitScreen();
        return &canvas_;
    }
    // Asks for a repaint; the paint event runs Paint and shows the canvas.
    void Invalidate() { update(); }
    // Paints onto the control's canvas at once and then asks for the canvas to be shown.
    void Repaint();
    bool Focused() const { return hasFocus(); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    virtual bool CanFocus() const { return isVisible() && isEnabled(); }
    virtual void Resize() {}

protected:
    virtual void Paint() {}
    virtual void MouseDown(TMouseButton, TShiftState, int, int) {}
    virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
    virtual void MouseMove(TShiftState, int, int) {}
    virtual void KeyDown(uint16_t&, TShiftState) {}
    // The inherited window procedure: a key-down message goes to KeyDown; focus messages need
    // nothing more here.
    virtual void WndProc(TMessage& message);
    // Calls KeyDown with the key code and shift state of a key-down message.
    void DoKeyDown(const TMessage& message);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Keeps the canvas image as large as the widget, the overlapping pixels kept.
    void FitScreen();

    QImage screen_;
    TCanvas canvas_{&screen_};
};
