// Each output row is resampled vertically first, over the source columns the row needs, then
// horizontally, and rounded to 8 bits; an axis whose outputs each copy one input skips the
// arithmetic. Drawn opaque with the normal operation, the resampled row is the result.
#include "imaging/ResampledDraw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/TIEBitmap.h"

namespace {

// Rounded and clamped to 0 .. 255; NaN gives 0 (casting it would be undefined). Written
// without branches, so that loops of it vectorise.
uint8_t ToByte(float v) {
    const float clamped = std::min(v > 0.0f ? v : 0.0f, 255.0f);
    return static_cast<uint8_t>(clamped + 0.5f);
}
uint8_t ToByte(uint8_t v) { return v; }

// The outputs of a row of colour pixels: out[3i + c] = ToByte(sum_k w_i[k] * in[3(first_i + k) +
// c]) with w_i = weights + offset[i], from a float line that holds one float beyond its last pixel.
// With SSE2 a pixel is summed in four lanes, the fourth a neighbour's channel that is dropped,
// and four pixels at a time, so that their sums do not wait on each other: each kept lane
// multiplies and adds the same values in the same order as the plain loop, giving the same bytes.
void SumPixels(const float* in, const int* first, const int* count, const int* offset,
               const float* weights, int n, uint8_t* out) {
#if defined(__SSE2__)
    auto tap = [&](__m128 sum, int i, int k) {
        return _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(weights[offset[i] + k]),
                                          _mm_loadu_ps(in + 3 * (first[i] + k))));
    };
    // ToByte in four lanes: max(sum, 0) takes 0 for NaN, as ToByte does.
    auto store = [&](__m128 sum, int i) {
        const __m128 clamped = _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.0f));
        const __m128i v = _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(v, v), v);  // all in 0 .. 255
        const auto packed = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
        for (int c = 0; c < 3; ++c) out[3 * i + c] = static_cast<uint8_t>(packed >> (8 * c));
    };
    constexpr int kGroup = 4;
    int i = 0;
    for (; i + kGroup <= n; i += kGroup) {
        __m128 sum[kGroup];
        int common = count[i];
        for (int j = 0; j < kGroup; ++j) {
            sum[j] = _mm_setzero_ps();
            common = std::min(common, count[i + j]);
        }
        for (int k = 0; k < common; ++k) {
            for (int j = 0; j < kGroup; ++j) sum[j] = tap(sum[j], i + j, k);
        }
        for (int j = 0; j < kGroup; ++j) {
            for (int k = common; k < count[i + j]; ++k) sum[j] = tap(sum[j], i + j, k);
            store(sum[j], i + j);
        }
    }
    for (; i < n; ++i) {
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < count[i]; ++k) sum = tap(sum, i, k);
        store(sum, i);
    }
#else
    for (int i = 0; i < n; ++i) {
        const float* w = weights + offset[i];
        const float* p = in + 3 * first[i];
        float v[3] = {};
        for (int k = 0; k < count[i]; ++k) {
            for (int c = 0; c < 3; ++c) v[c] += w[k] * p[3 * k + c];
        }
        for (int c = 0; c < 3; ++c) out[3 * i + c] = ToByte(v[c]);
    }
#endif
}

// How the drawn outputs of an axis use the inputs, from the cheapest case up.
enum class AxisKind { Contiguous, Copies, Weighted };

// The drawn outputs from .. to - 1 of one axis, absolute in the source.
struct AxisRun {
    const TAxisTaps& taps;
    int srcPos;
    int from, to;

    int Size() const { return to - from; }
    int First(int i) const { return srcPos + taps.first[i - taps.begin]; }
    int Count(int i) const { return taps.count[i - taps.begin]; }
    const float* Weights(int i) const { return taps.weights.data() + taps.offset[i - taps.begin]; }
    AxisKind Kind() const {
        AxisKind kind = AxisKind::Contiguous;
        for (int i = from; i < to; ++i) {
            if (Count(i) != 1) return AxisKind::Weighted;  // a single tap always has weight 1
            if (First(i) != First(from) + (i - from)) kind = AxisKind::Copies;
        }
        return kind;
    }
};

// Resampled rows of one plane of the source: its colour (3 bytes a pixel) or its alpha
// channel (1 byte a pixel).
class RowSampler {
public:
    RowSampler(const TIEBitmap& plane, int channels, const AxisRun& rows, const AxisRun& cols,
               std::vector<float>& line)
        : plane_(plane),
          ch_(channels),
          rows_(rows),
          cols_(cols),
          kind_(cols.Kind()),
          x0_(cols.srcPos + cols.taps.InputBegin(cols.from, cols.to)),
          x1_(cols.srcPos + cols.taps.InputEnd(cols.from, cols.to)),
          line_(line) {}

    // The outputs of output row r, channels bytes each, into out.
    void Sample(int r, uint8_t* out) {
        const int taps = rows_.Count(r);
        if (taps == 1) {
            Horizontal(plane_.ScanLine(rows_.First(r)), 0, out);
            return;
        }
        // line[(x - x0) * ch + c] = sum_k w_k * plane[row_k][x * ch + c], two taps at a time
        // so that each pass over the line reads and writes it once for two input rows.
        const int len = (x1_ - x0_) * ch_;
        // One float beyond the line: the colour sums read four lanes of a three-channel pixel.
        if (line_.size() < static_cast<size_t>(len) + 1) line_.resize(static_cast<size_t>(len) + 1);
        float* line = line_.data();
        const float* w = rows_.Weights(r);
        auto in = [&](int k) { return plane_.ScanLine(rows_.First(r) + k) + x0_ * ch_; };
        const uint8_t* a = in(0);
        const uint8_t* b = in(1);
        const float wa = w[0], wb = w[1];
        for (int i = 0; i < len; ++i) line[i] = wa * a[i] + wb * b[i];
        for (int k = 2; k + 1 < taps; k += 2) {
            const uint8_t* c = in(k);
            const uint8_t* d = in(k + 1);
            const float wc = w[k], wd = w[k + 1];
            for (int i = 0; i < len; ++i) line[i] += wc * c[i] + wd * d[i];
        }
        if (taps % 2 == 1) {
            const uint8_t* c = in(taps - 1);
            const float wc = w[taps - 1];
            for (int i = 0; i < len; ++i) line[i] += wc * c[i];
        }
        Horizontal(line, x0_, out);
    }

private:
    // out[i * ch + c] = sum_k w_k * in[(first_i + k - base) * ch + c]
    template <class T>
    void Horizontal(const T* in, int base, uint8_t* out) const {
        if (ch_ == 3) {
            Horizontal<T, 3>(in, base, out);
        } else {
            Horizontal<T, 1>(in, base, out);
        }
    }

    // The taps are read through locals: stores to `out` may alias any member.
    template <class T, int Ch>
    void Horizontal(const T* in, int base, uint8_t* out) const {
        const int n = cols_.Size();
        const int skip = cols_.from - cols_.taps.begin;
        const int* first = cols_.taps.first.data() + skip;
        in += (cols_.srcPos - base) * Ch;
        if (kind_ != AxisKind::Weighted) {
            if constexpr (std::is_same_v<T, uint8_t>) {
                if (kind_ == AxisKind::Contiguous) {
                    std::memcpy(out, in + first[0] * Ch, static_cast<size_t>(n) * Ch);
                    return;
                }
            }
            for (int i = 0; i < n; ++i) {
                const T* p = in + first[i] * Ch;
                for (int c = 0; c < Ch; ++c) out[i * Ch + c] = ToByte(p[c]);
            }
            return;
        }
        const int* count = cols_.taps.count.data() + skip;
        const int* offset = cols_.taps.offset.data() + skip;
        const float* weights = cols_.taps.weights.data();
        if constexpr (std::is_same_v<T, float> && Ch == 3) {
            SumPixels(in, first, count, offset, weights, n, out);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const float* w = weights + offset[i];
            const T* p = in + first[i] * Ch;
            float v[Ch] = {};
            for (int k = 0; k < count[i]; ++k) {
                for (int c = 0; c < Ch; ++c) v[c] += w[k] * p[k * Ch + c];
            }
            for (int c = 0; c < Ch; ++c) out[i * Ch + c] = ToByte(v[c]);
        }
    }

    const TIEBitmap& plane_;
    const int ch_;
    const AxisRun& rows_;
    const AxisRun& cols_;
    const AxisKind kind_;
    const int x0_, x1_;
    std::vector<float>& line_;
};

// v / 255 for every byte.
const std::array<float, 256> kUnit = [] {
    std::array<float, 256> unit{};
    for (int i = 0; i < 256; ++i) unit[i] = static_cast<float>(i) / 255.0f;
    return unit;
}();

TRgb FromBgr(const uint8_t* p) { return {kUnit[p[2]], kUnit[p[1]], kUnit[p[0]]}; }

template <class T>
T* Sized(std::vector<T>& v, int n) {
    if (v.size() < static_cast<size_t>(n)) v.resize(static_cast<size_t>(n));
    return v.data();
}

// The outputs from .. to - 1 of an axis that land in lo .. hi - 1 of the destination.
AxisRun Clipped(const TDrawAxis& axis, int lo, int hi) {
    const TAxisTaps& taps = *axis.taps;
    const int64_t from = std::max<int64_t>(taps.begin, int64_t{lo} - axis.dstPos);
    const int64_t to = std::min<int64_t>(taps.end, int64_t{hi} - axis.dstPos);
    if (from >= to) return {taps, axis.srcPos, 0, 0};
    return {taps, axis.srcPos, static_cast<int>(from), static_cast<int>(to)};
}

}  // namespace

TDrawMix MixOf(const TIEBitmap& src, int transparency, TIERenderOperation operation,
               double opacity) {
    TDrawMix draw;
    draw.operation = operation;
    draw.alpha = src.AlphaChannelOrNull();
    if (draw.alpha != nullptr &&
        (draw.alpha->PixelFormat() != ie8g || draw.alpha->Width() != src.Width() ||
         draw.alpha->Height() != src.Height())) {
        return draw;
    }
    draw.strength = static_cast<float>(std::clamp(transparency, 0, 255) / 255.0 *
                                       std::clamp(opacity, 0.0, 1.0));
    if (!(draw.strength > 0.0f)) return draw;  // also catches a NaN opacity
    draw.mix = RowOperation(operation);
    return draw;
}

void DrawResampled(const TIEBitmap& src, TIEBitmap& dest, const TDrawAxis& cols,
                   const TDrawAxis& rows, const TDrawMix& mix, const TRect& clip,
                   TDrawScratch& scratch) {
    if (!mix.Draws()) return;
    const AxisRun colRun = Clipped(cols, clip.Left, clip.Right);
    const AxisRun rowRun = Clipped(rows, clip.Top, clip.Bottom);
    const int n = colRun.Size();
    if (n <= 0 || rowRun.Size() <= 0) return;

    RowSampler color(src, 3, rowRun, colRun, scratch.line);
    const int x = cols.dstPos + colRun.from;
    if (mix.operation == ielNormal && mix.strength == 1.0f && mix.alpha == nullptr) {
        for (int r = rowRun.from; r < rowRun.to; ++r) {
            color.Sample(r, dest.ScanLine(rows.dstPos + r) + 3 * x);
        }
        return;
    }
    uint8_t* top = Sized(scratch.top, 3 * n);
    uint8_t* alpha = Sized(scratch.alpha, n);
    TRgb* topRgb = Sized(scratch.topRgb, n);
    TRgb* back = Sized(scratch.back, n);
    TRgb* out = Sized(scratch.out, n);
    std::fill(alpha, alpha + n, 255);
    // The alpha plane keeps a line of its own: the colour plane's is in use while both sample.
    std::optional<RowSampler> alphaRows;
    if (mix.alpha != nullptr) alphaRows.emplace(*mix.alpha, 1, rowRun, colRun, scratch.alphaLine);
    for (int r = rowRun.from; r < rowRun.to; ++r) {
        const int y = rows.dstPos + r;
        color.Sample(r, top);
        if (alphaRows) alphaRows->Sample(r, alpha);
        uint8_t* d = dest.ScanLine(y) + 3 * x;
        for (int i = 0; i < n; ++i) {
            topRgb[i] = FromBgr(&top[3 * i]);
            back[i] = FromBgr(d + 3 * i);
        }
        mix.mix(topRgb, back, out, n, y);
        for (int i = 0; i < n; ++i) {
            const float w = mix.strength * kUnit[alpha[i]];
            auto blend = [w](uint8_t& b, float o) { b = ToByte(b + (o * 255.0f - b) * w); };
            blend(d[3 * i + 2], out[i].r);
            blend(d[3 * i + 1], out[i].g);
            blend(d[3 * i + 0], out[i].b);
        }
    }
}
