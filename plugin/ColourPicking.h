// The colour dialog's answer as a class library colour.
#pragma once

#include <cstdint>

#include "vcl/Types.h"

// ARGB (alpha in the top byte, then red, green, blue) to 0x00BBGGRR with the alpha dropped;
// 0 is clNone.
constexpr TColor ArgbToColor(uint32_t argb) {
    if (argb == 0) return clNone;
    return RGB(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
               static_cast<uint8_t>(argb));
}
