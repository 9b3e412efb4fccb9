// What a run checks before it touches anything: the host's records against their bitmaps, the
// sizes and pixel formats its steps rely on, memory shared between the images it writes and
// the others, and parameters that would make work no window can ask for.
#pragma once

#include <cstdint>

#include "engine/RecordCheck.h"

class TTesselate;
class TIEBitmap;

// The most steps a remap run takes (the window offers 1 to 20): each step is a whole remap with
// a progress report per row, so a count far beyond it is work that nobody can want.
constexpr int32_t kMaxRepeat = 20;

// Why the remap run cannot go ahead with these images and parameters; none when it can.
Refusal RemapRefusal(const TTesselate& engine);
// Why the slice renderer cannot render into `target`; none when it can.
Refusal SliceRefusal(const TTesselate& engine, const TIEBitmap& target);
