// The slice page's start values in the engine record, with the jitter off so that a render
// can be repeated; the tile counts and sizes are left to the caller.
#pragma once

class TTesselate;

void SetSliceStartValues(TTesselate& engine);
