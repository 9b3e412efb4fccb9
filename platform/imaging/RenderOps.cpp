// One function per render operation, in TIERenderOperation order. s is the top layer's
// channel, b the backdrop's, both 0 .. 1; every result is clamped to 0 .. 1 afterwards.
// Multiply .. Luminosity follow the W3C Compositing and Blending definitions; the dodge, burn,
// quadratic, additive and interpolation modes follow their published Pegtop definitions.
#include "imaging/RenderOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// ---- separable operations: one channel at a time

// s
float Normal(float s, float) { return s; }
// b + s
float Add(float s, float b) { return b + s; }
// b - s
float Sub(float s, float b) { return b - s; }
// b / s; 0 / 0 = 0, b / 0 = 1
float Divide(float s, float b) { return s > 0.0f ? b / s : (b > 0.0f ? 1.0f : 0.0f); }
// b * s
float Multiply(float s, float b) { return b * s; }

int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// b | s on 8-bit values
float Or(float s, float b) { return static_cast<float>(Byte(b) | Byte(s)) / 255.0f; }
// b & s on 8-bit values
float And(float s, float b) { return static_cast<float>(Byte(b) & Byte(s)) / 255.0f; }
// b ^ s on 8-bit values
float Xor(float s, float b) { return static_cast<float>(Byte(b) ^ Byte(s)) / 255.0f; }

// max(b, s)
float Lighten(float s, float b) { return std::max(b, s); }
// min(b, s)
float Darken(float s, float b) { return std::min(b, s); }
// (b + s) / 2
float Average(float s, float b) { return (b + s) * 0.5f; }
// b + s - b s
float Screen(float s, float b) { return b + s - b * s; }
// 1 - |1 - b - s|
float Negation(float s, float b) { return 1.0f - std::fabs(1.0f - b - s); }
// b + s - 2 b s
float Exclusion(float s, float b) { return b + s - 2.0f * b * s; }
// s <= 1/2: 2 b s; else screen(b, 2 s - 1)
float HardLight(float s, float b) {
    return s <= 0.5f ? Multiply(2.0f * s, b) : Screen(2.0f * s - 1.0f, b);
}
// hardlight with the layers exchanged: b <= 1/2: 2 b s; else screen(s, 2 b - 1)
float Overlay(float s, float b) { return HardLight(b, s); }
// s <= 1/2: b - (1 - 2s) b (1 - b); else b + (2s - 1)(D(b) - b),
// D(b) = ((16b - 12) b + 4) b for b <= 1/4, else sqrt(b)
float SoftLight(float s, float b) {
    if (s <= 0.5f) return b - (1.0f - 2.0f * s) * b * (1.0f - b);
    const float d = b <= 0.25f ? ((16.0f * b - 12.0f) * b + 4.0f) * b : std::sqrt(b);
    return b + (2.0f * s - 1.0f) * (d - b);
}
// Pegtop heat: 1 - (1 - s)^2 / b; b = 0 gives 0
float Heat(float s, float b) { return b > 0.0f ? 1.0f - (1.0f - s) * (1.0f - s) / b : 0.0f; }
// colour dodge: b = 0 gives 0; s = 1 gives 1; else min(1, b / (1 - s))
float ColorDodge(float s, float b) {
    if (b <= 0.0f) return 0.0f;
    return s >= 1.0f ? 1.0f : b / (1.0f - s);
}
// colour burn: b = 1 gives 1; s = 0 gives 0; else 1 - min(1, (1 - b) / s)
float ColorBurn(float s, float b) {
    if (b >= 1.0f) return 1.0f;
    return s <= 0.0f ? 0.0f : 1.0f - std::min(1.0f, (1.0f - b) / s);
}
// colour dodge with the layers exchanged: s = 0 gives 0, else b = 1 gives 1, else s / (1 - b)
float InverseColorDodge(float s, float b) {
    if (s <= 0.0f) return 0.0f;
    return b >= 1.0f ? 1.0f : s / (1.0f - b);
}
// colour burn with the layers exchanged: s = 1 gives 1, else b = 0 gives 0, else
// 1 - (1 - s) / b
float InverseColorBurn(float s, float b) {
    if (s >= 1.0f) return 1.0f;
    return b <= 0.0f ? 0.0f : 1.0f - (1.0f - s) / b;
}
// b + s < 1: b / (2 (1 - s)); else 1 - (1 - s) / (2 b)
float SoftDodge(float s, float b) {
    if (b + s < 1.0f) return s >= 1.0f ? 1.0f : 0.5f * b / (1.0f - s);
    return b > 0.0f ? 1.0f - 0.5f * (1.0f - s) / b : 1.0f;
}
// b + s < 1: s / (2 (1 - b)); else 1 - (1 - b) / (2 s)
float SoftBurn(float s, float b) {
    if (b + s < 1.0f) return b >= 1.0f ? 1.0f : 0.5f * s / (1.0f - b);
    return s > 0.0f ? 1.0f - 0.5f * (1.0f - b) / s : 1.0f;
}
// b^2 / (1 - s); s = 1 gives 1
float Reflect(float s, float b) { return s >= 1.0f ? 1.0f : b * b / (1.0f - s); }
// s^2 / (1 - b); b = 1 gives 1
float Glow(float s, float b) { return Reflect(b, s); }
// 1 - (1 - b)^2 / s; s = 0 gives 0
float Freeze(float s, float b) { return Heat(b, s); }
// |b - s| (difference)
float Difference(float s, float b) { return std::fabs(b - s); }
// b + s - 1
float Subtractive(float s, float b) { return b + s - 1.0f; }
// 1/2 - cos(pi s) / 4 - cos(pi b) / 4
float Interpolation(float s, float b) {
    constexpr float pi = std::numbers::pi_v<float>;
    return 0.5f - 0.25f * std::cos(pi * s) - 0.25f * std::cos(pi * b);
}
// b + 2 s - 1
float Stamp(float s, float b) { return b + 2.0f * s - 1.0f; }

template <float (*F)(float, float)>
TRgb PerChannel(TRgb s, TRgb b) {
    return {F(s.r, b.r), F(s.g, b.g), F(s.b, b.b)};
}

// ---- whole-pixel operations

// (s.r, b.g, b.b)
TRgb Red(TRgb s, TRgb b) { return {s.r, b.g, b.b}; }
// (b.r, s.g, b.b)
TRgb Green(TRgb s, TRgb b) { return {b.r, s.g, b.b}; }
// (b.r, b.g, s.b)
TRgb Blue(TRgb s, TRgb b) { return {b.r, b.g, s.b}; }

float Lum(TRgb c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float Sat(TRgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TRgb ClipColor(TRgb c) {
    const float l = Lum(c);
    const float n = std::min({c.r, c.g, c.b});
    const float x = std::max({c.r, c.g, c.b});
    float* ch[3] = {&c.r, &c.g, &c.b};
    // A gray colour (n = l = x) needs no clipping; skipping it also keeps 0 / 0 out.
    for (float* v : ch) {
        if (n < 0.0f && l - n > 0.0f) *v = l + (*v - l) * l / (l - n);
        if (x > 1.0f && x - l > 0.0f) *v = l + (*v - l) * (1.0f - l) / (x - l);
    }
    return c;
}

TRgb SetLum(TRgb c, float l) {
    const float d = l - Lum(c);
    return ClipColor({c.r + d, c.g + d, c.b + d});
}

TRgb SetSat(TRgb c, float s) {
    float* ch[3] = {&c.r, &c.g, &c.b};
    std::sort(ch, ch + 3, [](const float* p, const float* q) { return *p < *q; });
    float& lo = *ch[0];
    float& mid = *ch[1];
    float& hi = *ch[2];
    if (hi > lo) {
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        mid = hi = 0.0f;
    }
    lo = 0.0f;
    return c;
}

// SetLum(SetSat(s, Sat(b)), Lum(b))
TRgb Hue(TRgb s, TRgb b) { return SetLum(SetSat(s, Sat(b)), Lum(b)); }
// SetLum(SetSat(b, Sat(s)), Lum(b))
TRgb Saturation(TRgb s, TRgb b) { return SetLum(SetSat(b, Sat(s)), Lum(b)); }
// SetLum(s, Lum(b))
TRgb Color(TRgb s, TRgb b) { return SetLum(s, Lum(b)); }
// SetLum(b, Lum(s))
TRgb Luminosity(TRgb s, TRgb b) { return SetLum(b, Lum(s)); }

// Anaglyphs: the backdrop is the left eye's view, the top layer the right eye's; red shows the
// left eye, green and blue the right one.
float Gray(TRgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// (gray(b), gray(s), gray(s)), gray = 0.299 R + 0.587 G + 0.114 B
TRgb StereoBW(TRgb s, TRgb b) { return {Gray(b), Gray(s), Gray(s)}; }
// (b.r, s.g, s.b)
TRgb StereoColor(TRgb s, TRgb b) { return {b.r, s.g, s.b}; }
// Dubois least-squares red-cyan: L b + R s with
// L = [.437 .449 .164; -.062 -.062 -.024; -.048 -.050 -.017],
// R = [-.011 -.032 -.007; .377 .761 .009; -.026 -.093 1.234]
TRgb StereoDubois(TRgb s, TRgb b) {
    return {
        0.437f * b.r + 0.449f * b.g + 0.164f * b.b - 0.011f * s.r - 0.032f * s.g - 0.007f * s.b,
        -0.062f * b.r - 0.062f * b.g - 0.024f * b.b + 0.377f * s.r + 0.761f * s.g + 0.009f * s.b,
        -0.048f * b.r - 0.050f * b.g - 0.017f * b.b - 0.026f * s.r - 0.093f * s.g + 1.234f * s.b};
}
// The backdrop's colour at the top layer's HSV value: b max(s) / max(b); black b gives gray
TRgb Value(TRgb s, TRgb b) {
    const float vs = std::max({s.r, s.g, s.b});
    const float vb = std::max({b.r, b.g, b.b});
    if (vb <= 0.0f) return {vs, vs, vs};
    const float k = vs / vb;
    return {b.r * k, b.g * k, b.b * k};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

template <TRgb (*F)(TRgb, TRgb)>
void EachPixel(const TRgb* top, const TRgb* back, TRgb* out, int count, int) {
    for (int i = 0; i < count; ++i) {
        const TRgb c = F(top[i], back[i]);
        out[i] = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
    }
}

template <float (*F)(float, float)>
constexpr TRowOperation kSeparable = EachPixel<PerChannel<F>>;

// Rows of the given parity (counted from the top) take the top layer, the others keep the
// backdrop.
template <int Parity>
void Interlaced(const TRgb* top, const TRgb* back, TRgb* out, int count, int row) {
    const TRgb* from = (row & 1) == Parity ? top : back;
    std::copy(from, from + count, out);
}

constexpr TRowOperation kOperations[kRenderOperationCount] = {
    kSeparable<Normal>,             // Normal
    kSeparable<Add>,                // Add
    kSeparable<Sub>,                // Sub
    kSeparable<Divide>,             // Divide
    kSeparable<Multiply>,           // Multiply
    kSeparable<Or>,                 // OR
    kSeparable<And>,                // AND
    kSeparable<Xor>,                // XOR
    kSeparable<Lighten>,            // Lighten
    kSeparable<Darken>,             // Darken
    kSeparable<Average>,            // Average
    kSeparable<Screen>,             // Screen
    kSeparable<Negation>,           // Negation
    kSeparable<Exclusion>,          // Exclusion
    kSeparable<Overlay>,            // Overlay
    kSeparable<HardLight>,          // HardLight
    kSeparable<SoftLight>,          // SoftLight
    kSeparable<Heat>,               // XFader
    kSeparable<ColorDodge>,         // ColorEdge
    kSeparable<ColorBurn>,          // ColorBurn
    kSeparable<InverseColorDodge>,  // InverseColorDodge
    kSeparable<InverseColorBurn>,   // InverseColorBurn
    kSeparable<SoftDodge>,          // SoftDodge
    kSeparable<SoftBurn>,           // SoftBurn
    kSeparable<Reflect>,            // Reflect
    kSeparable<Glow>,               // Glow
    kSeparable<Freeze>,             // Freeze
    kSeparable<Difference>,         // Eat
    kSeparable<Subtractive>,        // Subtractive
    kSeparable<Interpolation>,      // Interpolation
    kSeparable<Stamp>,              // Stamp
    EachPixel<Red>,                 // Red
    EachPixel<Green>,               // Green
    EachPixel<Blue>,                // Blue
    EachPixel<Hue>,                 // Hue
    EachPixel<Saturation>,          // Saturation
    EachPixel<Color>,               // Color
    EachPixel<Luminosity>,          // Luminosity
    EachPixel<StereoBW>,            // StereoBW
    EachPixel<StereoColor>,         // StereoColor
    EachPixel<StereoDubois>,        // StereoColorDubois
    Interlaced<0>,                  // StereoEven
    Interlaced<1>,                  // StereoOdd
    EachPixel<Value>,               // Luminosity 2
};

}  // namespace

TRowOperation RowOperation(TIERenderOperation operation) {
    return operation < kRenderOperationCount ? kOperations[operation] : nullptr;
}
