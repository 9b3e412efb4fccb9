#include "support/WindowStartValues.h"

#include <algorithm>

#include "engine/Tesselate.h"

namespace {

// The apply panel's blend, which every mode writes before it runs.
void SetBlendStartValues(TTesselate& e) {
    e.blendAlpha = 255;
    e.blendMode = ielNormal;
}

// What both remapping modes start from: the shared panel's start values and the blend.
void SetRemapStartValues(TTesselate& e) {
    SetBlendStartValues(e);
    e.repeat = 1;
    e.boostX = e.boostY = 1;
    e.interpolation = 1;
    e.rangeMin = 0;
    e.rangeMax = 255;
    e.rangeOutside = e.remapIntensity = e.blendEachStep = false;
    e.intensitySource = isInputImage;
}

}  // namespace

void SetKernelStartValues(TTesselate& e) {
    SetRemapStartValues(e);
    std::fill(e.kernel, e.kernel + 9, 1.0f);
    e.kernel[4] = 90;
    e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&e);
}

void SetGradientStartValues(TTesselate& e) {
    SetRemapStartValues(e);
    e.displacement = static_cast<float>(0.4);
    e.useNGV = e.oneMinusNGV = false;
    e.repeat = 4;
    e.interpolation = 2;
    e.remapIntensity = true;
    e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e);
}

void SetSliceStartValues(TTesselate& e) {
    SetBlendStartValues(e);
    e.tilesX = e.tilesY = 20;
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
}
