#include "vcl/Controls.h"

#include "vcl/Forms.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TShiftState MouseShift(const QMouseEvent& e) {
    TShiftState shift = 0;
    if (e.modifiers() & Qt::ShiftModifier) shift |= ssShift;
    if (e.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
    if (e.modifiers() & Qt::AltModifier) shift |= ssAlt;
    if (e.buttons() & Qt::LeftButton) shift |= ssLeft;
    if (e.buttons() & Qt::RightButton) shift |= ssRight;
    if (e.buttons() & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

TMouseButton Button(const QMouseEvent& e) {
    if (e.button() == Qt::RightButton) return mbRight;
    if (e.button() == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

namespace {

// Client pixel under the pointer: the pixel that contains the position.
int Pixel(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

TCustomControl::TCustomControl(QWidget* parent) : QWidget(parent) {
    // The control paints every pixel itself; the pointer is reported without a button too.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Application();  // its filter must see the key events that carry the shift state
}

void TCustomControl::Repaint() {
    FitScreen();
    Paint();
    update();
}

void TCustomControl::WndProc(TMessage& message) {
    if (message.Msg == WM_KEYDOWN) DoKeyDown(message);
}

void TCustomControl::DoKeyDown(const TMessage& message) {
    uint16_t key = static_cast<uint16_t>(message.WParam & 0xFFFF);
    KeyDown(key, KeyDataToShiftState(message.LParam));
}

void TCustomControl::paintEvent(QPaintEvent*) {
    FitScreen();
    Paint();
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
}

void TCustomControl::FitScreen() {
    if (screen_.size() == size()) return;
    if (size().isEmpty()) {
        screen_ = QImage();
        return;
    }
    QImage next(size(), QImage::Format_RGB32);
    next.fill(palette().color(QPalette::Window));
    if (!screen_.isNull()) QPainter(&next).drawImage(0, 0, screen_);
    screen_ = std::move(next);
}

void TCustomControl::resizeEvent(QResizeEvent*) {
    FitScreen();
    Resize();
}

void TCustomControl::mousePressEvent(QMouseEvent* e) {
    MouseDown(Button(*e), MouseShift(*e), Pixel(e->position().x()), Pixel(e->position().y()));
}

void TCustomControl::mouseDoubleClickEvent(QMouseEvent* e) {
    MouseDown(Button(*e), MouseShift(*e) | ssDouble, Pixel(e->position().x()),
              Pixel(e->position().y()));
}

void TCustomControl::mouseReleaseEvent(QMouseEvent* e) {
    MouseUp(Button(*e), MouseShift(*e), Pixel(e->position().x()), Pixel(e->position().y()));
}

// The pointer is captured only while the left button is down; otherwise moves outside the
// control do not reach it.
void TCustomControl::mouseMoveEvent(QMouseEvent* e) {
    const int x = Pixel(e->position().x()), y = Pixel(e->position().y());
    if (!(e->buttons() & Qt::LeftButton) && !rect().contains(x, y)) return;
    MouseMove(MouseShift(*e), x, y);
}

// A key press with a virtual-key code becomes a key-down message for the window procedure;
// the control keeps every such key.
void TCustomControl::keyPressEvent(QKeyEvent* e) {
    tagMSG msg;
    if (!KeyDownMessage(*e, msg)) {
        QWidget::keyPressEvent(e);
        return;
    }
    TMessage message{msg.message, msg.wParam, msg.lParam, 0};
    WndProc(message);
    e->accept();
}

void TCustomControl::focusInEvent(QFocusEvent* e) {
    TMessage message{WM_SETFOCUS, 0, 0, 0};
    WndProc(message);
    QWidget::focusInEvent(e);
}

void TCustomControl::focusOutEvent(QFocusEvent* e) {
    TMessage message{WM_KILLFOCUS, 0, 0, 0};
    WndProc(message);
    QWidget::focusOutEvent(e);
}
