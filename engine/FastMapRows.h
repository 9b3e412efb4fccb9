// Whole-row map computation for the engine's own displacement functions: the same arithmetic
// as KernelDisplacement and GradientDisplacement, bit for bit, written as plain loops over
// contiguous rows the compiler vectorises. Any number of threads may compute rows at once.
#pragma once

#include <cstddef>
#include <cstdint>

class TTesselate;

class FastMapRows {
public:
    enum class Mode { kKernel, kGradient };

    // The mode of the engine's displacement function, or false when it is another function
    // (which must then be called per pixel).
    static bool ModeOf(const TTesselate& engine, Mode& mode);

    FastMapRows(const TTesselate& engine, Mode mode, bool rangeTest);

    // Floats of scratch that Compute needs: three normalised rows.
    size_t ScratchFloats() const { return 3 * (static_cast<size_t>(width_) + 2); }
    // Writes the entries of map rows [y0, y1) (buffer rows) packed into xs and ys, row y at
    // (y - y0) x width; `scratch` holds ScratchFloats() floats.
    void Compute(int32_t y0, int32_t y1, float* scratch, float* xs, float* ys) const;

private:
    // The intensity row as normalised floats with one wrapped column either side:
    // out[0] = n(maxX), out[1 + x] = n(x), out[W + 1] = n(0).
    void NormalizeRow(int32_t row, float* out) const;

    const TTesselate& engine_;
    Mode mode_;
    bool rangeTest_;
    int32_t width_;
    int32_t height_;
};
