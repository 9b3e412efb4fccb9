// Rendering between bitmaps. The source rectangle is resampled into the destination rectangle
// (clipped to the destination, reading only source pixels inside both the rectangle and the
// bitmap) and rounded to 8 bits, then every pixel is mixed as
//   result = dst + (op(src, dst) - dst) * transparency / 255 * opacity * alpha / 255
// with alpha the source's resampled alpha channel (255 without one).
// Each output row is resampled vertically first, over the source columns the row needs, then
// horizontally; an axis whose outputs each copy one input skips the arithmetic.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "imaging/RenderOps.h"
#include "imaging/Resample.h"
#include "imaging/TIEBitmap.h"
#include "parallel/ParallelBands.h"

namespace {

// Rounded and clamped to 0 .. 255; NaN gives 0 (casting it would be undefined).
uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<uint8_t>(std::min(v, 255.0f) + 0.5f);
}
uint8_t ToByte(uint8_t v) { return v; }

// How an axis maps inputs to outputs, from the cheapest case up.
enum class AxisKind { Contiguous, Copies, Weighted };

AxisKind KindOf(const TAxisPlan& plan) {
    AxisKind kind = AxisKind::Contiguous;
    for (int i = 0; i < plan.Size(); ++i) {
        if (plan.count[i] != 1) return AxisKind::Weighted;  // a single tap always has weight 1
        if (plan.first[i] != plan.first[0] + i) kind = AxisKind::Copies;
    }
    return kind;
}

// Resampled rows of one plane of the source: its colour (3 bytes a pixel) or its alpha
// channel (1 byte a pixel).
class RowSampler {
public:
    RowSampler(const TIEBitmap& plane, int channels, const TAxisPlan& rows, const TAxisPlan& cols)
        : plane_(plane),
          ch_(channels),
          rows_(rows),
          cols_(cols),
          kind_(KindOf(cols)),
          x0_(cols.InputBegin()),
          x1_(cols.InputEnd()) {}

    // The outputs of output row r, channels bytes each, into out.
    void Sample(int r, uint8_t* out) {
        if (rows_.count[r] == 1) {
            Horizontal(plane_.ScanLine(rows_.first[r]), 0, out);
            return;
        }
        // line[(x - x0) * ch + c] = sum_k w_k * plane[row_k][x * ch + c], two taps at a time
        // so that each pass over the line reads and writes it once for two input rows.
        const int taps = rows_.count[r];
        const int len = (x1_ - x0_) * ch_;
        line_.resize(static_cast<size_t>(len));
        float* line = line_.data();
        const float* w = rows_.weights.data() + rows_.offset[r];
        auto in = [&](int k) { return plane_.ScanLine(rows_.first[r] + k) + x0_ * ch_; };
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

    // The plan is read through locals: stores to `out` may alias any member.
    template <class T, int Ch>
    void Horizontal(const T* in, int base, uint8_t* out) const {
        const int n = cols_.Size();
        const int* first = cols_.first.data();
        if (kind_ != AxisKind::Weighted) {
            if constexpr (std::is_same_v<T, uint8_t>) {
                if (kind_ == AxisKind::Contiguous) {
                    std::memcpy(out, in + (first[0] - base) * Ch, static_cast<size_t>(n * Ch));
                    return;
                }
            }
            for (int i = 0; i < n; ++i) {
                const T* p = in + (first[i] - base) * Ch;
                for (int c = 0; c < Ch; ++c) out[i * Ch + c] = ToByte(p[c]);
            }
            return;
        }
        const int* count = cols_.count.data();
        const int* offset = cols_.offset.data();
        const float* weights = cols_.weights.data();
        for (int i = 0; i < n; ++i) {
            const float* w = weights + offset[i];
            const T* p = in + (first[i] - base) * Ch;
            float v[Ch] = {};
            for (int k = 0; k < count[i]; ++k) {
                for (int c = 0; c < Ch; ++c) v[c] += w[k] * p[k * Ch + c];
            }
            for (int c = 0; c < Ch; ++c) out[i * Ch + c] = ToByte(v[c]);
        }
    }

    const TIEBitmap& plane_;
    const int ch_;
    const TAxisPlan& rows_;
    const TAxisPlan& cols_;
    const AxisKind kind_;
    const int x0_, x1_;
    std::vector<float> line_;
};

// v / 255 for every byte.
const std::array<float, 256> kUnit = [] {
    std::array<float, 256> unit{};
    for (int i = 0; i < 256; ++i) unit[i] = static_cast<float>(i) / 255.0f;
    return unit;
}();

TRgb FromBgr(const uint8_t* p) { return {kUnit[p[2]], kUnit[p[1]], kUnit[p[0]]}; }

}  // namespace

void TIEBitmap::RenderToTIEBitmapEx(TIEBitmap& dest, int xDst, int yDst, int dxDst, int dyDst,
                                    int xSrc, int ySrc, int dxSrc, int dySrc, int transparency,
                                    TResampleFilter filter, TIERenderOperation operation,
                                    double opacity) const {
    if (PixelFormat() != ie24RGB || dest.PixelFormat() != ie24RGB || &dest == this) return;
    const TRowOperation mix = RowOperation(operation);
    if (mix == nullptr) return;
    const float strength = static_cast<float>(std::clamp(transparency, 0, 255) / 255.0 *
                                              std::clamp(opacity, 0.0, 1.0));
    if (!(strength > 0.0f)) return;  // also catches a NaN opacity
    const TAxisPlan cols = PlanAxis(filter, xDst, dxDst, dest.Width(), xSrc, dxSrc, Width());
    const TAxisPlan rows = PlanAxis(filter, yDst, dyDst, dest.Height(), ySrc, dySrc, Height());
    const int n = cols.Size();
    if (n == 0 || rows.Size() == 0) return;

    // Output rows are independent: large renders run in bands on several threads.
    const TIEBitmap* alpha = AlphaChannelOrNull();
    const bool copyRows = operation == ielNormal && strength == 1.0f && alpha == nullptr;
    auto renderRows = [&](int r0, int r1) {
        RowSampler color(*this, 3, rows, cols);
        std::optional<RowSampler> alphaRows;
        if (alpha != nullptr) alphaRows.emplace(*alpha, 1, rows, cols);
        if (copyRows) {  // drawn opaque with the normal operation, the resampled row is the result
            for (int r = r0; r < r1; ++r) {
                color.Sample(r, dest.ScanLine(rows.outFirst + r) + 3 * cols.outFirst);
            }
            return;
        }
        std::vector<uint8_t> topBytes(static_cast<size_t>(3 * n)),
            alphaBytes(static_cast<size_t>(n), 255);
        std::vector<TRgb> top(static_cast<size_t>(n)), back(static_cast<size_t>(n)),
            out(static_cast<size_t>(n));
        for (int r = r0; r < r1; ++r) {
            const int y = rows.outFirst + r;
            color.Sample(r, topBytes.data());
            if (alphaRows) alphaRows->Sample(r, alphaBytes.data());
            uint8_t* d = dest.ScanLine(y) + 3 * cols.outFirst;
            for (int i = 0; i < n; ++i) {
                top[i] = FromBgr(&topBytes[3 * i]);
                back[i] = FromBgr(d + 3 * i);
            }
            mix(top.data(), back.data(), out.data(), n, y);
            for (int i = 0; i < n; ++i) {
                const float w = strength * kUnit[alphaBytes[i]];
                auto blend = [w](uint8_t& b, float o) { b = ToByte(b + (o * 255.0f - b) * w); };
                blend(d[3 * i + 2], out[i].r);
                blend(d[3 * i + 1], out[i].g);
                blend(d[3 * i + 0], out[i].b);
            }
        }
    };
    constexpr int64_t kParallelPixels = 1 << 15;
    if (int64_t{n} * rows.Size() < kParallelPixels) {
        renderRows(0, rows.Size());
        return;
    }
    parallel::ParallelBands(rows.Size(), 16, renderRows);
}

void TIEBitmap::DrawToTIEBitmap(TIEBitmap& dest, int x, int y) const {
    if (PixelFormat() != ie24RGB || dest.PixelFormat() != ie24RGB || &dest == this) return;
    const int64_t x0 = std::max<int64_t>(x, 0),
                  x1 = std::min<int64_t>(int64_t{x} + Width(), dest.Width());
    const int64_t y0 = std::max<int64_t>(y, 0),
                  y1 = std::min<int64_t>(int64_t{y} + Height(), dest.Height());
    if (x1 <= x0) return;  // no column in common
    for (int64_t row = y0; row < y1; ++row) {
        const uint8_t* in = ScanLine(static_cast<int>(row - y)) + 3 * (x0 - x);
        std::copy(in, in + 3 * (x1 - x0), dest.ScanLine(static_cast<int>(row)) + 3 * x0);
    }
}
