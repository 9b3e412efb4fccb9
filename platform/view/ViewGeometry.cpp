#include "view/ViewGeometry.h"

#include <algorithm>
#include <cmath>

int ScaledLength(int length, double zoom) {
    if (length <= 0) return 0;
    return std::max(1, static_cast<int>(std::lround(length * zoom)));
}

TViewFit FitPicture(int pictureW, int pictureH, int viewW, int viewH) {
    TViewFit fit;
    if (pictureW > 0 && pictureH > 0) {
        fit.zoom = std::min({1.0, std::max(0, viewW) / static_cast<double>(pictureW),
                             std::max(0, viewH) / static_cast<double>(pictureH)});
    }
    const int shownW = ScaledLength(pictureW, fit.zoom);
    const int shownH = ScaledLength(pictureH, fit.zoom);
    fit.rect.Left = (viewW - shownW) / 2;
    fit.rect.Top = (viewH - shownH) / 2;
    fit.rect.Right = fit.rect.Left + shownW;
    fit.rect.Bottom = fit.rect.Top + shownH;
    return fit;
}

double PixelCentreOnScreen(int origin, int64_t p, double zoom) {
    return origin + (static_cast<double>(p) + 0.5) * zoom;
}
