// The parts of a remap run, kept apart from the run's sequence of steps.
#pragma once

#include <cstdint>

#include "engine/Tesselate.h"

// Whether the host's images and the run's parameters can make a run: every image the run
// reads or writes present and of the size and pixel format its steps rely on.
bool RemapInputsUsable(const TTesselate& engine);

// The intensity source a run will use: a chosen tile, mask or contour that is missing falls
// back to isInputImage, the gray of the source.
TIntensitySource EffectiveIntensitySource(const TTesselate& engine);

// Fills the intensity image from the chosen source and writes the fallback into the engine.
void PrepareIntensity(TTesselate& engine);

// Writes every entry of both maps for one step, reporting progress after each row.
void ComputeMaps(TTesselate& engine, bool rangeTest, int32_t& done, int32_t total);
