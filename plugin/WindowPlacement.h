// Where the tool window lies on the screen: it opens centred on the host's window, and after
// every change of its size it moves left or up just as far as it must to lie within the
// available area of its screen (its title bar first, where it is larger than that area).
#pragma once

#include <QRect>

class QWidget;
class QWindow;

// The frame moved by the least distance that puts it inside `area`; a frame larger than the
// area keeps its top left corner in the area's.
QRect FittedInto(const QRect& frame, const QRect& area);
// A frame of that size centred on `over`, then fitted into `area`.
QRect CentredOn(const QSize& frame, const QRect& over, const QRect& area);

// Moves the window so that its frame is centred on the host's window, or on the screen where
// there is no host window, within the screen's available area.
void CentreOnHost(QWidget& window, const QWindow* host);
// From now on each change of the window's size is followed by the fit, for as long as the
// window lives.
void KeepWithinScreen(QWidget& window);
