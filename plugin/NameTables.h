// Names of the imaging layer's resample filters and render operations: position i names the
// value i, so a list filled from a table passes its item index on as the value.
#pragma once

#include <array>

#include "imaging/Render.h"

extern const std::array<const char*, kResampleFilterCount> ResampleFilterNames;
extern const std::array<const char*, kRenderOperationCount> BlendModeNames;
