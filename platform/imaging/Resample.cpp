// The resample filters as a table of {kernel, support, widened}. Positions count from the
// source rectangle's start. Output i of an axis samples the source at the centre
// c = (i + 0.5) * scale, scale = srcLen / dstLen, and weighs input j by kernel((j + 0.5 - c) / s),
// s = max(scale, 1) for widened kernels (so a shrunk picture is low-pass filtered over the inputs
// each output covers) and 1 otherwise; inputs within support * s of c take part and their weights
// are normalised to sum 1. "None" is plain nearest sampling, input floor(i * srcLen / dstLen).
#include "imaging/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Kernel = double (*)(double x);

// Box: 1 on (-1/2, 1/2].
double Box(double x) { return x > -0.5 && x <= 0.5 ? 1.0 : 0.0; }

// Triangle (tent): 1 - |x| on |x| < 1.
double Triangle(double x) {
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

// Hermite: 2|x|^3 - 3|x|^2 + 1 on |x| < 1.
double Hermite(double x) {
    x = std::fabs(x);
    return x < 1.0 ? (2.0 * x - 3.0) * x * x + 1.0 : 0.0;
}

// Bell (quadratic B-spline): 3/4 - x^2 on |x| < 1/2, (|x| - 3/2)^2 / 2 on |x| < 3/2.
double Bell(double x) {
    x = std::fabs(x);
    if (x < 0.5) return 0.75 - x * x;
    if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

// Cubic B-spline: |x|^3 / 2 - x^2 + 2/3 on |x| < 1, (2 - |x|)^3 / 6 on |x| < 2.
double BSpline(double x) {
    x = std::fabs(x);
    if (x < 1.0) return (0.5 * x - 1.0) * x * x + 2.0 / 3.0;
    if (x < 2.0) return (2.0 - x) * (2.0 - x) * (2.0 - x) / 6.0;
    return 0.0;
}

double Sinc(double x) {
    if (x == 0.0) return 1.0;
    x *= std::numbers::pi;
    return std::sin(x) / x;
}

// Lanczos, a = 3: sinc(x) sinc(x / 3) on |x| < 3.
double Lanczos3(double x) { return std::fabs(x) < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0; }

// Mitchell-Netravali cubic with B = C = 1/3:
// ((12 - 9B - 6C)|x|^3 + (-18 + 12B + 6C)x^2 + (6 - 2B)) / 6 on |x| < 1,
// ((-B - 6C)|x|^3 + (6B + 30C)x^2 + (-12B - 48C)|x| + (8B + 24C)) / 6 on |x| < 2.
double Mitchell(double x) {
    constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
    x = std::fabs(x);
    if (x < 1.0) {
        return ((12.0 - 9.0 * B - 6.0 * C) * x * x * x + (-18.0 + 12.0 * B + 6.0 * C) * x * x +
                (6.0 - 2.0 * B)) /
               6.0;
    }
    if (x < 2.0) {
        return ((-B - 6.0 * C) * x * x * x + (6.0 * B + 30.0 * C) * x * x +
                (-12.0 * B - 48.0 * C) * x + (8.0 * B + 24.0 * C)) /
               6.0;
    }
    return 0.0;
}

// Catmull-Rom (Keys cubic, a = -1/2): (a+2)|x|^3 - (a+3)x^2 + 1 on |x| < 1,
// a|x|^3 - 5a x^2 + 8a|x| - 4a on |x| < 2.
double CatmullRom(double x) {
    constexpr double a = -0.5;
    x = std::fabs(x);
    if (x < 1.0) return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
    if (x < 2.0) return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
    return 0.0;
}

struct FilterSpec {
    Kernel kernel;  // null: plain nearest sampling
    double support;
    bool widened;
};

// In TResampleFilter order. Nearest is centre-aligned point sampling; Linear and FastLinear
// interpolate between the two nearest inputs at every scale; Bilinear is the tent widened like
// Triangle; Bicubic is Catmull-Rom.
constexpr FilterSpec kFilters[kResampleFilterCount] = {
    {nullptr, 0.0, false},    // None
    {Triangle, 1.0, true},    // Triangle
    {Hermite, 1.0, true},     // Hermite
    {Bell, 1.5, true},        // Bell
    {BSpline, 2.0, true},     // BSpline
    {Lanczos3, 3.0, true},    // Lanczos3
    {Mitchell, 2.0, true},    // Mitchell
    {Box, 0.5, false},        // Nearest
    {Triangle, 1.0, false},   // Linear
    {Triangle, 1.0, false},   // FastLinear
    {Triangle, 1.0, true},    // Bilinear
    {CatmullRom, 2.0, true},  // Bicubic
};

// Appends the weights weight(j) of inputs j within `reach` of the centre c, inside lo .. hi - 1,
// trimmed of zero weights at both ends and normalised; falls back to the input under c. `w` is
// the caller's buffer for the raw weights, reused from output to output.
template <class Weight>
void AddTaps(TAxisTaps& taps, std::vector<double>& w, double c, double reach, int lo, int hi,
             Weight weight) {
    int from = static_cast<int>(std::max<double>(lo, std::floor(c - reach)));
    int to = static_cast<int>(std::min<double>(hi, std::ceil(c + reach) + 1));
    w.clear();
    double sum = 0.0;
    for (int j = from; j < to; ++j) {
        const double k = weight(j);
        w.push_back(std::fabs(k) < 1e-9 ? 0.0 : k);  // sin(k pi) is not exactly 0 in floats
        sum += w.back();
    }
    size_t begin = 0, end = w.size();
    while (begin < end && w[begin] == 0.0) ++begin;
    while (end > begin && w[end - 1] == 0.0) --end;
    if (begin == end || std::fabs(sum) < 1e-12) {
        from = std::clamp(static_cast<int>(std::floor(c)), lo, hi - 1);
        w.assign(1, 1.0);
        sum = 1.0;
        begin = 0;
        end = 1;
    }
    taps.first.push_back(from + static_cast<int>(begin));
    taps.count.push_back(static_cast<int>(end - begin));
    taps.offset.push_back(static_cast<int>(taps.weights.size()));
    for (size_t k = begin; k < end; ++k) taps.weights.push_back(static_cast<float>(w[k] / sum));
}

// Whole-pixel distances a tap can lie from its centre at scale 1: the largest support, plus 1.
constexpr int kWholeReach = 4;

}  // namespace

TReadable ReadablePart(int pos, int len, int size) {
    const int64_t lo = std::max<int64_t>(pos, 0);
    const int64_t hi = std::min<int64_t>(int64_t{pos} + len, size);
    if (len <= 0 || lo >= hi) return {0, 0};
    return {static_cast<int>(lo - pos), static_cast<int>(hi - pos)};
}

// Not always the first output's first input: an output whose outer taps fall on zeros of the
// kernel is trimmed to fewer inputs than its neighbour on the right.
int TAxisTaps::InputBegin(int from, int to) const {
    int lowest = std::numeric_limits<int>::max();
    for (int i = from; i < to; ++i) lowest = std::min(lowest, first[i - begin]);
    return lowest;
}

int TAxisTaps::InputEnd(int from, int to) const {
    int highest = std::numeric_limits<int>::min();
    for (int i = from; i < to; ++i)
        highest = std::max(highest, first[i - begin] + count[i - begin]);
    return highest;
}

void TAxisTaps::Plan(TResampleFilter filter, int dstLen, int srcLen, int lo, int hi, int64_t from,
                     int64_t to) {
    begin = end = 0;
    first.clear();
    count.clear();
    offset.clear();
    weights.clear();
    if (filter >= kResampleFilterCount || dstLen <= 0 || srcLen <= 0 || lo >= hi) return;
    const FilterSpec& spec = kFilters[filter];
    const double scale = static_cast<double>(srcLen) / dstLen;
    const double s = spec.widened ? std::max(scale, 1.0) : 1.0;
    // At scale 1 every input lies a whole number of pixels from its output's centre: the
    // kernel is evaluated at those distances once.
    const bool sameSize = srcLen == dstLen && spec.kernel != nullptr;
    std::array<double, 2 * kWholeReach + 1> whole{};
    if (sameSize) {
        for (int k = -kWholeReach; k <= kWholeReach; ++k) whole[k + kWholeReach] = spec.kernel(k);
    }
    std::vector<double> raw;  // an output's weights before trimming, reused by every output
    // Sample points grow with i, so the outputs inside lo .. hi are one run.
    for (int64_t i = std::max<int64_t>(from, 0); i < std::min<int64_t>(to, dstLen); ++i) {
        if (spec.kernel == nullptr) {
            const int64_t j = i * srcLen / dstLen;
            if (j < lo) continue;
            if (j >= hi) break;
            first.push_back(static_cast<int>(j));
            count.push_back(1);
            offset.push_back(static_cast<int>(weights.size()));
            weights.push_back(1.0f);
        } else {
            const double c = (static_cast<double>(i) + 0.5) * scale;
            if (c < lo) continue;
            if (c >= hi) break;
            if (sameSize) {
                AddTaps(*this, raw, c, spec.support, lo, hi,
                        [&](int j) { return whole[static_cast<size_t>(j - i + kWholeReach)]; });
            } else {
                AddTaps(*this, raw, c, spec.support * s, lo, hi,
                        [&](int j) { return spec.kernel((j + 0.5 - c) / s); });
            }
        }
        if (first.size() == 1) begin = static_cast<int>(i);
        end = static_cast<int>(i) + 1;
    }
}
