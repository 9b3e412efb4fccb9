// Control values as the engine takes them.
#pragma once

#include <cmath>
#include <cstdint>

#include "controls/MultiSlider.h"
#include "engine/RoundF.h"

// A blend percentage (10..100) as the engine's 0..255 share: the product in floating point,
// rounded to single precision and then to the nearest integer, ties to even (30 % is 76).
inline int32_t PercentToAlpha(int percent) {
    return RoundF(static_cast<float>(percent * 255 * 0.01));
}

// A range slider's thumb as the slider reports it, truncated toward zero.
inline int32_t Thumb(const TMultiSlider* slider, int index) {
    return static_cast<int32_t>(std::trunc(slider->GetDProperty(index)));
}
