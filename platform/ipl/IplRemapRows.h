// A remap of some rows of the destination, for callers that compute the maps a band of rows
// at a time and never hold whole-picture maps.
#pragma once

#include "ipl/Ipl.h"

// Buffers that iplRemapRows reuses from one call to the next; one thread uses one at a time.
struct IplRemapRowsBuffers;
// Null when there is no memory for it.
IplRemapRowsBuffers* iplCreateRemapRowsBuffers();
void iplDeleteRemapRowsBuffers(IplRemapRowsBuffers* buffers);

// dst(x, y) = src(xs[r * w + x], ys[r * w + x]) for the destination's rows y = y0 + r,
// 0 <= r < rows (buffer rows), w the destination's width: the maps hold those rows alone,
// packed. The pixel rule is iplRemap's: a pixel whose sample falls outside the source keeps its
// value. Nothing is written when the rows do not lie inside the destination, the images could
// not be remapped by iplRemap, or `buffers` is null.
void iplRemapRows(const IplImage* src, const float* xs, const float* ys, int y0, int rows,
                  IplImage* dst, int interpolate, IplRemapRowsBuffers* buffers);
