#include "plugin/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The available area of the screen under the frame's centre, else of the fallback screen,
// else of the primary one; empty with no screen at all.
QRect AvailableAreaAt(const QRect& frame, const QScreen* fallback) {
    const QScreen* screen = frame.isEmpty() ? nullptr : QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = fallback;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void MoveFrameTo(QWidget& window, const QRect& frame) {
    if (frame.topLeft() != window.frameGeometry().topLeft()) window.move(frame.topLeft());
}

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QRect frame = window_.frameGeometry();
            const QRect area = AvailableAreaAt(frame, window_.screen());
            if (!area.isEmpty()) MoveFrameTo(window_, FittedInto(frame, area));
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

// Right and bottom edges first, then left and top, so the top left corner wins.
QRect FittedInto(const QRect& frame, const QRect& area) {
    QRect fitted = frame;
    fitted.moveLeft(
        std::max(std::min(frame.left(), area.right() - frame.width() + 1), area.left()));
    fitted.moveTop(std::max(std::min(frame.top(), area.bottom() - frame.height() + 1), area.top()));
    return fitted;
}

QRect CentredOn(const QSize& frame, const QRect& over, const QRect& area) {
    QRect centred(QPoint(0, 0), frame);
    centred.moveCenter(over.center());
    return area.isEmpty() ? centred : FittedInto(centred, area);
}

void CentreOnHost(QWidget& window, const QWindow* host) {
    QRect over;
    QRect area;
    if (host != nullptr && !host->frameGeometry().isEmpty()) {
        over = host->frameGeometry();
        area = AvailableAreaAt(over, host->screen());
    } else {
        area = AvailableAreaAt(QRect(), nullptr);
        over = area;
    }
    if (over.isEmpty()) return;
    window.winId();  // the frame around it is known once its own QWindow exists
    MoveFrameTo(window, CentredOn(window.frameSize(), over, area));
}

void KeepWithinScreen(QWidget& window) { new ScreenKeeper(window); }
