#include "view/LinePainter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "vcl/Graphics.h"

namespace {

QPointF PixelCentre(const TViewFit& fit, int64_t x, int64_t y) {
    return {PixelCentreOnScreen(fit.rect.Left, x, fit.zoom),
            PixelCentreOnScreen(fit.rect.Top, y, fit.zoom)};
}

// An object of no width or height covers no pixel (a grid over an empty picture has such
// lines), so it is not painted.
bool IsVisibleLine(const TIEVObject& object) {
    return object.kind == iekLINE && (object.style & StyleSet(ievsVisible)) != 0 &&
           object.width > 0 && object.height > 0;
}

}  // namespace

void PaintLineObjects(QPainter& painter, const std::map<int32_t, TIEVObject>& objects,
                      const TViewFit& fit) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [handle, object] : objects) {
        if (!IsVisibleLine(object)) continue;
        const double width = std::max(1.0, std::round(object.penWidth * fit.zoom));
        painter.setPen(QPen(QColor::fromRgb(ColorToRgb(object.penColor)), width, Qt::SolidLine,
                            Qt::SquareCap));
        const QPointF from = PixelCentre(fit, object.left, object.top);
        const QPointF to = PixelCentre(fit, int64_t{object.left} + object.width - 1,
                                       int64_t{object.top} + object.height - 1);
        // A line of no length is still one pen square, as a one-pixel line is at 100 %.
        if (from == to) {
            painter.fillRect(QRectF(from.x() - width / 2, from.y() - width / 2, width, width),
                             painter.pen().color());
        } else {
            painter.drawLine(from, to);
        }
    }
    painter.restore();
}
