#include "support/SliceStartValues.h"

#include "engine/Tesselate.h"

void SetSliceStartValues(TTesselate& e) {
    e.gap = 2;
    e.randomXY = 0;
    e.sliceResample = rfNone;
    e.sliceBlend = ielNormal;
    e.sliceAlpha = 255;
    e.fillGaps = false;
    e.fillColor = clWhite;
    e.drawBorder = true;
    e.borderColor = clBlack;
    e.penSize = 2;
    e.resize = e.resizeRandom = false;
    e.resizeLeftPct = -100;
    e.resizeCenterPct = 0;
    e.resizeRightPct = 100;
    e.blendAlpha = 255;
    e.blendMode = ielNormal;
}
