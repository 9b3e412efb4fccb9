#include "engine/FastMapRows.h"

#include <algorithm>
#include <cstddef>

#include "engine/DisplacementMath.h"
#include "engine/Tesselate.h"
#include "ipl/VectorClones.h"

namespace {

// out[x] = in[x] / 255, correctly rounded: one IEEE division, as dmath::Normalized.
TESSELATOR_VECTOR_CLONES void NormalizeBytes(const uint8_t* __restrict in, int32_t width,
                                             float* __restrict out) {
    for (int32_t x = 0; x < width; ++x) out[x] = dmath::Normalized(in[x]);
}

// Rows hold one wrapped column either side, so column x's left, own and right neighbours are
// row[x], row[x + 1] and row[x + 2].
TESSELATOR_VECTOR_CLONES
void KernelRow(const float* __restrict above, const float* __restrict mid,
               const float* __restrict below, const float (&kernel)[9], float boostX, float boostY,
               float y, int32_t width, float* __restrict xs, float* __restrict ys) {
    float k[9];
    std::copy(kernel, kernel + 9, k);
    for (int32_t x = 0; x < width; ++x) {
        const dmath::Entry e = dmath::KernelEntry(
            above[x], above[x + 1], above[x + 2], mid[x], mid[x + 1], mid[x + 2], below[x],
            below[x + 1], below[x + 2], k, boostX, boostY, static_cast<float>(x), y);
        xs[x] = e.x;
        ys[x] = e.y;
    }
}

template <dmath::GradientScale kScale>
TESSELATOR_VECTOR_CLONES void GradientRow(const float* __restrict above,
                                          const float* __restrict mid,
                                          const float* __restrict below, float d, float boostX,
                                          float boostY, float y, int32_t width,
                                          float* __restrict xs, float* __restrict ys) {
    for (int32_t x = 0; x < width; ++x) {
        xs[x] = dmath::GradientCoordinate(mid[x], mid[x + 1], mid[x + 2], d, boostX, kScale,
                                          static_cast<float>(x));
        ys[x] =
            dmath::GradientCoordinate(below[x + 1], mid[x + 1], above[x + 1], d, boostY, kScale, y);
    }
}

using GradientRowFn = void (*)(const float*, const float*, const float*, float, float, float, float,
                               int32_t, float*, float*);
// Indexed by dmath::GradientScale.
constexpr GradientRowFn kGradientRows[3] = {
    &GradientRow<dmath::GradientScale::kOne>,
    &GradientRow<dmath::GradientScale::kNGV>,
    &GradientRow<dmath::GradientScale::kOneMinusNGV>,
};

// Pixels that fail the range test keep identity entries.
TESSELATOR_VECTOR_CLONES void KeepOutOfRange(const uint8_t* __restrict intensity, uint8_t rangeMin,
                                             uint8_t rangeMax, bool outside, float y, int32_t width,
                                             float* __restrict xs, float* __restrict ys) {
    for (int32_t x = 0; x < width; ++x) {
        const bool displaced = dmath::InRange(intensity[x], rangeMin, rangeMax, outside);
        const float own = static_cast<float>(x);
        const float mapX = xs[x];
        const float mapY = ys[x];
        xs[x] = displaced ? mapX : own;
        ys[x] = displaced ? mapY : y;
    }
}

}  // namespace

bool FastMapRows::ModeOf(const TTesselate& engine, Mode& mode) {
    if (engine.displaceCallback.object() != &engine) return false;
    if (engine.displaceCallback.Is<&TTesselate::KernelDisplacement, TTesselate>()) {
        mode = Mode::kKernel;
        return true;
    }
    if (engine.displaceCallback.Is<&TTesselate::GradientDisplacement, TTesselate>()) {
        mode = Mode::kGradient;
        return true;
    }
    return false;
}

FastMapRows::FastMapRows(const TTesselate& engine, Mode mode, bool rangeTest)
    : engine_(engine),
      mode_(mode),
      rangeTest_(rangeTest),
      width_(engine.maxX + 1),
      height_(engine.maxY + 1) {}

void FastMapRows::NormalizeRow(int32_t row, float* out) const {
    const uint8_t* in =
        engine_.intensity->bits + static_cast<ptrdiff_t>(row) * engine_.intensity->rowStride;
    NormalizeBytes(in, width_, out + 1);
    out[0] = out[width_];
    out[width_ + 1] = out[1];
}

void FastMapRows::Compute(int32_t y0, int32_t y1, float* scratch, float* xs, float* ys) const {
    // Three cached normalised rows; a row is normalised once for the three output rows that
    // read it. A slot is reused only when neither other row of the pixel row needs it.
    const size_t rowFloats = static_cast<size_t>(width_) + 2;
    float* slots[3];
    int32_t tags[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) slots[i] = scratch + i * rowFloats;
    const auto rowOf = [&](int32_t row, int32_t keepA, int32_t keepB) -> const float* {
        for (int i = 0; i < 3; ++i) {
            if (tags[i] == row) return slots[i];
        }
        int i = 0;
        // Three slots and at most two kept: one of the first two is free, or else the third.
        while (i < 2 && (tags[i] == keepA || tags[i] == keepB)) ++i;
        NormalizeRow(row, slots[i]);
        tags[i] = row;
        return slots[i];
    };

    const TTesselate& e = engine_;
    const int32_t maxY = height_ - 1;
    for (int32_t y = y0; y < y1; ++y) {
        const int32_t below = y == 0 ? maxY : y - 1;
        const int32_t above = y >= maxY ? 0 : y + 1;
        const float* mid = rowOf(y, below, above);
        const float* up = rowOf(above, y, below);
        const float* down = rowOf(below, y, above);
        const auto offset = static_cast<size_t>(y - y0) * static_cast<size_t>(width_);
        float* rowX = xs + offset;
        float* rowY = ys + offset;
        const auto fy = static_cast<float>(y);
        if (mode_ == Mode::kKernel) {
            KernelRow(up, mid, down, e.kernel, e.boostX, e.boostY, fy, width_, rowX, rowY);
        } else {
            const auto scale = dmath::GradientScaleOf(e.useNGV, e.oneMinusNGV);
            kGradientRows[static_cast<int>(scale)](up, mid, down, e.displacement, e.boostX,
                                                   e.boostY, fy, width_, rowX, rowY);
        }
        if (rangeTest_) {
            const uint8_t* in =
                e.intensity->bits + static_cast<ptrdiff_t>(y) * e.intensity->rowStride;
            KeepOutOfRange(in, e.rangeMin, e.rangeMax, e.rangeOutside, fy, width_, rowX, rowY);
        }
    }
}
