// The parts of a remap run, kept apart from the run's sequence of steps.
#pragma once

#include <cstdint>

#include "engine/Tesselate.h"

// The intensity source a run will use: a chosen tile, mask or contour that is missing falls
// back to isInputImage, the gray of the source.
TIntensitySource EffectiveIntensitySource(const TTesselate& engine);

// Fills the intensity image from the chosen source and writes the fallback into the engine.
void PrepareIntensity(TTesselate& engine);

// Writes every entry of xMap and yMap for one step through the displacement function, one call
// per pixel, reporting progress after each row.
void ComputeMaps(TTesselate& engine, bool rangeTest, int32_t& done, int32_t total);
