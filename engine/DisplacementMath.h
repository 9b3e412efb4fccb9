// The per-pixel arithmetic of the two displacement functions, shared by the per-pixel functions
// and the row kernels so both give the same bits. Every intermediate is a 32-bit float rounded
// when it is formed (the build forbids fused multiply-add); only the gradient's product is
// carried in double and rounded once with the sum.
#pragma once

#include <cmath>
#include <cstdint>

namespace dmath {

// I / 255 correctly rounded to single: an IEEE single division is exactly that.
inline float Normalized(uint8_t intensity) { return static_cast<float>(intensity) / 255.0f; }

struct Entry {
    float x;
    float y;
};

// Kernel displacement of the pixel at column x, buffer row y from the nine normalised
// intensities n[k] in screen reading order (k = 0 top left .. 8 bottom right):
//   v[k] = n[k] * kernel[k]
//   sx = (v0 - v8) - (v2 - v6) + (v3 - v5), sy = -(v0 - v8) - (v1 - v7) - (v2 - v6),
//   accumulated one term at a time in exactly that order;
//   both scaled by v4 when v4 != 0, then by the boosters; entry = (x + sx, y + sy).
inline Entry KernelEntry(float n0, float n1, float n2, float n3, float n4, float n5, float n6,
                         float n7, float n8, const float* kernel, float boostX, float boostY,
                         float x, float y) {
    const float v0 = n0 * kernel[0], v1 = n1 * kernel[1], v2 = n2 * kernel[2];
    const float v3 = n3 * kernel[3], v4 = n4 * kernel[4], v5 = n5 * kernel[5];
    const float v6 = n6 * kernel[6], v7 = n7 * kernel[7], v8 = n8 * kernel[8];
    float sx = 0.0f;
    float sy = 0.0f;
    sx = sx + (v0 - v8);
    sy = sy - (v0 - v8);
    sy = sy - (v1 - v7);
    sx = sx - (v2 - v6);
    sy = sy - (v2 - v6);
    sx = sx + (v3 - v5);
    // A weighted centre of exactly 0 leaves the shifts unscaled. Both products are formed
    // first so the choice is a select the vectoriser can keep.
    const float scaledX = sx * v4;
    const float scaledY = sy * v4;
    const bool centred = v4 != 0.0f;
    const float cx = centred ? scaledX : sx;
    const float cy = centred ? scaledY : sy;
    return {x + cx * boostX, y + cy * boostY};
}

// How the gradient shift is scaled: by 1, by |g|, or by 1 - |g|.
enum class GradientScale { kOne, kNGV, kOneMinusNGV };

inline GradientScale GradientScaleOf(bool useNGV, bool oneMinusNGV) {
    if (!useNGV) return GradientScale::kOne;
    return oneMinusNGV ? GradientScale::kOneMinusNGV : GradientScale::kNGV;
}

// One axis of the gradient displacement. a is the neighbour on the lower side (left, or below
// on screen), c the pixel, b the neighbour on the upper side, all normalised:
//   g = |a - c| - |b - c|;  s = +d when g > 1e-4, -d when g < -1e-4, else 0 (double limits)
//   coord + f * (s * boost), the product in double, rounded to single once with the sum.
inline float GradientCoordinate(float a, float c, float b, float d, float boost,
                                GradientScale scale, float coord) {
    const float d1 = a - c;
    const float d2 = b - c;
    const float g = std::fabs(d1) - std::fabs(d2);
    const float negated = -d;
    const bool up = g > 0.0001;
    const bool down = g < -0.0001;
    const float s = up ? d : (down ? negated : 0.0f);
    // f is 1, |g| or 1 - |g|, the last exact in double (|g| <= 1), not rounded to single.
    const double magnitude = std::fabs(g);
    const double complement = 1.0 - magnitude;
    const double f = scale == GradientScale::kOne   ? 1.0
                     : scale == GradientScale::kNGV ? magnitude
                                                    : complement;
    const double product = f * (static_cast<double>(s) * boost);
    return static_cast<float>(static_cast<double>(coord) + product);
}

// Whether an intensity byte passes the range test: inside [rangeMin, rangeMax], or outside it
// when `outside` is set.
inline bool InRange(uint8_t intensity, uint8_t rangeMin, uint8_t rangeMax, bool outside) {
    const bool in = (rangeMin <= intensity) & (intensity <= rangeMax);  // no branch
    return in != outside;
}

}  // namespace dmath
