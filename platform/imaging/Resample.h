// Separable resampling weights for one axis, driven by the filter table.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "imaging/Render.h"

// How the outputs of one axis are made from the inputs, relative to the source rectangle:
// output i is sum over k < count of weights[offset + k] * input[srcPos + first + k], with the
// entries of output i at index i - begin. Only outputs begin .. end - 1 exist: those whose
// sample point lies in the readable part of the source rectangle (inputs lo .. hi - 1 from its
// start) and that were asked for. An output's weights depend on the filter and the lengths
// alone, never on which outputs were asked for, so one set serves every tile of a size and
// any clipping of a draw gives the same pixels. The weights of an output sum to 1.
struct TAxisTaps {
    int begin = 0;
    int end = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<float> weights;

    // The outputs of an axis for `dstLen` outputs made from `srcLen` inputs of which
    // lo .. hi - 1 may be read, keeping those in from .. to - 1. Nothing for a length <= 0 or
    // an empty readable part.
    void Plan(TResampleFilter filter, int dstLen, int srcLen, int lo, int hi, int64_t from = 0,
              int64_t to = std::numeric_limits<int64_t>::max());
    bool Empty() const { return begin >= end; }
    // Lowest input read by outputs from .. to - 1 (inside begin .. end) and one past the highest.
    int InputBegin(int from, int to) const;
    int InputEnd(int from, int to) const;
};

// The readable part of a source rectangle at `pos` of `len` inputs in a bitmap of `size`:
// lo .. hi - 1 counted from the rectangle's start, empty when lo >= hi.
struct TReadable {
    int lo, hi;
};
TReadable ReadablePart(int pos, int len, int size);
