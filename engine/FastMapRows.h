// Whole-row map computation for the engine's own displacement functions: the same arithmetic
// as KernelDisplacement and GradientDisplacement, bit for bit, written as plain loops over
// contiguous rows the compiler vectorises, with stripes of rows run in parallel.
#pragma once

#include <cstdint>
#include <vector>

class TTesselate;

class FastMapRows {
public:
    enum class Mode { kKernel, kGradient };

    // The mode of the engine's displacement function, or false when it is another function
    // (which must then be called per pixel).
    static bool ModeOf(const TTesselate& engine, Mode& mode);

    FastMapRows(const TTesselate& engine, Mode mode, bool rangeTest);

    // Writes map rows [y0, y1) (buffer rows), in parallel stripes.
    void Compute(int32_t y0, int32_t y1);
    // Rows per call of Compute that keep every thread busy without delaying progress long.
    int32_t RowsPerBlock() const;

private:
    void ComputeStripe(int32_t stripe, int32_t y0, int32_t y1);
    // The intensity row as normalised floats with one wrapped column either side:
    // out[0] = n(maxX), out[1 + x] = n(x), out[W + 1] = n(0).
    void NormalizeRow(int32_t row, float* out) const;

    const TTesselate& engine_;
    Mode mode_;
    bool rangeTest_;
    int32_t width_;
    int32_t height_;
    int32_t stripes_;
    std::vector<float> scratch_;  // per stripe: three normalised rows of width_ + 2
};
