#include "engine/Blend.h"

#include <algorithm>

#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"

void BlendOver(const TTesselate& engine, const TIEBitmap& drawn, TIEBitmap& target) {
    const int w = target.Width();
    const int h = target.Height();
    // Clamped first: 255 - blendAlpha would overflow for a blendAlpha near the 32-bit minimum.
    const int transparency = 255 - std::clamp(engine.blendAlpha, 0, 255);
    drawn.RenderToTIEBitmapEx(target, 0, 0, w, h, 0, 0, w, h, transparency, rfNone,
                              engine.blendMode, 1.0);
}
