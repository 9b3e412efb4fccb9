// The tool window's start values as the engine record receives them when a mode runs: the
// tests' own reading of the window's start state, written out here once and independent of
// the plug-in's code, so that a fault there shows up as a difference.
#pragma once

class TTesselate;

// Kernel mode: the first preset, "Glassy effect outside".
void SetKernelStartValues(TTesselate& engine);
// Gradient mode: its first preset, "Sharpen image".
void SetGradientStartValues(TTesselate& engine);
// Grid slice mode: 20 x 20 tiles, with the jitter off so that a render can be repeated; the
// tile sizes follow from the picture and are left to the caller.
void SetSliceStartValues(TTesselate& engine);
