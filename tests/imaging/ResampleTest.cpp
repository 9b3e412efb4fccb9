// Scaling through the resample filters, clipping and bad input of the bitmap renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "imaging/TIEBitmap.h"
#include "support/Pictures.h"

namespace {

constexpr TColor kUntouched = RGB(1, 2, 3);

std::vector<TResampleFilter> AllFilters() {
    std::vector<TResampleFilter> all;
    for (int f = 0; f < kResampleFilterCount; ++f) all.push_back(static_cast<TResampleFilter>(f));
    return all;
}

// Filters whose kernel is 1 at 0 and 0 at every other whole distance: at scale 1 they copy.
const TResampleFilter kInterpolating[] = {rfNone,   rfTriangle,   rfHermite,  rfLanczos3, rfNearest,
                                          rfLinear, rfFastLinear, rfBilinear, rfBicubic};
// Filters widened when shrinking.
const TResampleFilter kWidened[] = {rfTriangle, rfHermite,  rfBell,     rfBSpline,
                                    rfLanczos3, rfMitchell, rfBilinear, rfBicubic};

std::unique_ptr<TIEBitmap> Filled(int w, int h, TColor c) {
    auto bitmap = std::make_unique<TIEBitmap>(w, h, ie24RGB);
    bitmap->Fill(c);
    return bitmap;
}

// A one-row gray picture.
std::unique_ptr<TIEBitmap> GrayRow(const std::vector<int>& values) {
    auto bitmap = std::make_unique<TIEBitmap>(static_cast<int>(values.size()), 1, ie24RGB);
    for (size_t x = 0; x < values.size(); ++x) {
        const auto v = static_cast<uint8_t>(values[x]);
        bitmap->SetPixelColor(static_cast<int>(x), 0, RGB(v, v, v));
    }
    return bitmap;
}

std::vector<int> RedRow(const TIEBitmap& bitmap, int row) {
    std::vector<int> values;
    for (int x = 0; x < bitmap.Width(); ++x) values.push_back(GetRValue(bitmap.PixelColor(x, row)));
    return values;
}

// The source scaled onto a fresh destination of the given size, drawn opaque.
std::unique_ptr<TIEBitmap> Scaled(const TIEBitmap& src, int w, int h, TResampleFilter filter) {
    auto dst = Filled(w, h, kUntouched);
    src.RenderToTIEBitmapEx(*dst, 0, 0, w, h, 0, 0, src.Width(), src.Height(), 255, filter,
                            ielNormal, 1.0);
    return dst;
}

TEST(ResampleFilters, ConstantPictureStaysConstantAtEveryScale) {
    const TColor color = RGB(90, 160, 30);
    const auto src = Filled(13, 9, color);
    const int sizes[][2] = {{13, 9}, {29, 20}, {5, 4}, {7, 17}, {1, 1}};
    for (TResampleFilter filter : AllFilters()) {
        for (const auto& size : sizes) {
            const auto dst = Scaled(*src, size[0], size[1], filter);
            EXPECT_TRUE(SamePixels(*dst, *Filled(size[0], size[1], color)))
                << "filter " << filter << " to " << size[0] << "x" << size[1];
        }
    }
}

TEST(ResampleFilters, InterpolatingFiltersCopyAtScaleOneAndSmoothingOnesDoNot) {
    const auto src = PatternBitmap(17, 11, ie24RGB);
    for (TResampleFilter filter : AllFilters()) {
        const bool copies = std::find(std::begin(kInterpolating), std::end(kInterpolating),
                                      filter) != std::end(kInterpolating);
        EXPECT_EQ(SamePixels(*Scaled(*src, 17, 11, filter), *src), copies) << "filter " << filter;
    }
}

TEST(ResampleFilters, ExactSmallCases) {
    struct Case {
        TResampleFilter filter;
        std::vector<int> in;
        std::vector<int> out;
    } cases[] = {
        // plain nearest sampling: input floor(i * 3 / 6), floor(i * 6 / 3)
        {rfNone, {10, 200, 90}, {10, 10, 200, 200, 90, 90}},
        {rfNone, {10, 200, 90, 40, 70, 250}, {10, 90, 70}},
        // centre-aligned point sampling picks the inputs under the centres 1, 3, 5
        {rfNearest, {10, 200, 90, 40, 70, 250}, {200, 40, 250}},
        // two-tap interpolation: centres 0.25, 0.75, 1.25, 1.75 between pixel centres 0.5, 1.5
        {rfLinear, {0, 255}, {0, 64, 191, 255}},
        // the widened tent over a period-2 pattern shrunk by 2: weights 1/7, 3/7, 3/7 at the
        // left end (centre 1: inputs 0, 1, 2 at distances 1/4, 1/4, 3/4 of the width 2)
        {rfTriangle, {0, 255, 0, 255}, {109, 146}},
    };
    for (const Case& c : cases) {
        const auto dst = Scaled(*GrayRow(c.in), static_cast<int>(c.out.size()), 1, c.filter);
        EXPECT_EQ(RedRow(*dst, 0), c.out) << "filter " << c.filter;
    }
}

TEST(ResampleFilters, LinearReproducingFiltersFollowARampAtPixelCentres) {
    // Input x holds 2 x + 10; output i samples at c = (i + 0.5) * scale, the input coordinate
    // c - 0.5, where the ramp is 2 (c - 0.5) + 10. Outputs near the ends are left out.
    std::vector<int> ramp;
    for (int x = 0; x < 100; ++x) ramp.push_back(2 * x + 10);
    const auto src = GrayRow(ramp);
    for (TResampleFilter filter : {rfTriangle, rfBell, rfBSpline, rfMitchell, rfLinear,
                                   rfFastLinear, rfBilinear, rfBicubic}) {
        for (int width : {250, 40}) {
            const double scale = 100.0 / width;
            const std::vector<int> out = RedRow(*Scaled(*src, width, 1, filter), 0);
            for (int i = 0; i < width; ++i) {
                const double c = (i + 0.5) * scale;
                if (c < 8 || c > 92) continue;
                EXPECT_NEAR(out[i], 2 * (c - 0.5) + 10, 1.0)
                    << "filter " << filter << " to " << width;
            }
        }
    }
}

TEST(ResampleFilters, WidenedFiltersDoNotAliasWhenShrinking) {
    std::vector<int> stripes;
    for (int x = 0; x < 40; ++x) stripes.push_back(x % 2 == 0 ? 0 : 255);
    const auto src = GrayRow(stripes);
    for (TResampleFilter filter : kWidened) {
        for (int v : RedRow(*Scaled(*src, 10, 1, filter), 0)) {
            EXPECT_NEAR(v, 127, 16) << "filter " << filter;
        }
    }
    // Plain sampling keeps every 4th stripe: all black.
    EXPECT_EQ(RedRow(*Scaled(*src, 10, 1, rfNone), 0), std::vector<int>(10, 0));
}

TEST(ResampleFilters, PositiveKernelsEnlargeAStepWithoutOvershoot) {
    const auto src = GrayRow({0, 0, 0, 255, 255, 255});
    for (TResampleFilter filter : {rfNone, rfTriangle, rfHermite, rfBell, rfBSpline, rfNearest,
                                   rfLinear, rfFastLinear, rfBilinear}) {
        const std::vector<int> out = RedRow(*Scaled(*src, 17, 1, filter), 0);
        EXPECT_EQ(out.front(), 0) << "filter " << filter;
        EXPECT_EQ(out.back(), 255) << "filter " << filter;
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end())) << "filter " << filter;
    }
}

TEST(ResampleFilters, SamplesStayInsideTheSourceRectangle) {
    // Left five columns black, right five white: the left half enlarged never shows white.
    auto src = Filled(10, 4, clBlack);
    for (int x = 5; x < 10; ++x) {
        for (int y = 0; y < 4; ++y) src->SetPixelColor(x, y, clWhite);
    }
    for (TResampleFilter filter : AllFilters()) {
        auto dst = Filled(15, 8, kUntouched);
        src->RenderToTIEBitmapEx(*dst, 0, 0, 15, 8, 0, 0, 5, 4, 255, filter, ielNormal, 1.0);
        EXPECT_TRUE(SamePixels(*dst, *Filled(15, 8, clBlack))) << "filter " << filter;
    }
}

TEST(ResampleFilters, SourceRectangleBeyondTheBitmapDrawsOnlyWhatLiesInside) {
    const auto src = PatternBitmap(10, 10, ie24RGB);
    for (TResampleFilter filter : AllFilters()) {
        // Scale 1/2 from (-10, -10, 30, 30): output i samples at -10 + 2 i + 1, inside for 5..9.
        auto dst = Filled(15, 15, kUntouched);
        src->RenderToTIEBitmapEx(*dst, 0, 0, 15, 15, -10, -10, 30, 30, 255, filter, ielNormal, 1.0);
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const bool inside = x >= 5 && x < 10 && y >= 5 && y < 10;
                EXPECT_EQ(dst->PixelColor(x, y) != kUntouched, inside)
                    << "filter " << filter << " at " << x << "," << y;
            }
        }
        // Scale 1 from (6, 7, 10, 10): only the 4 x 3 part inside the bitmap, copied in place.
        auto part = Filled(10, 10, kUntouched);
        src->RenderToTIEBitmapEx(*part, 0, 0, 10, 10, 6, 7, 10, 10, 255, rfNone, ielNormal, 1.0);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const TColor expected = x < 4 && y < 3 ? src->PixelColor(x + 6, y + 7) : kUntouched;
                EXPECT_EQ(part->PixelColor(x, y), expected);
            }
        }
    }
}

TEST(RenderClipping, RectanglesAtEveryEdgeDrawExactlyTheirInside) {
    const auto src = PatternBitmap(6, 5, ie24RGB);
    const int places[][2] = {{2, 1}, {-2, 0}, {0, -3}, {7, 1},  {3, 5}, {-3, -2},
                             {8, 6}, {10, 0}, {0, -5}, {-6, 0}, {0, 8}};
    for (const auto& at : places) {
        auto dst = Filled(10, 8, kUntouched);
        src->RenderToTIEBitmapEx(*dst, at[0], at[1], 6, 5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1.0);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int sx = x - at[0], sy = y - at[1];
                const bool inside = sx >= 0 && sx < 6 && sy >= 0 && sy < 5;
                EXPECT_EQ(dst->PixelColor(x, y), inside ? src->PixelColor(sx, sy) : kUntouched)
                    << "at " << at[0] << "," << at[1] << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(RenderClipping, ClippingDoesNotChangeWhatIsDrawn) {
    const auto src = PatternBitmap(9, 7, ie24RGB);
    for (TResampleFilter filter : AllFilters()) {
        // The 20 x 15 picture of the source drawn whole on a large canvas, and drawn hanging
        // over each corner of a small one: the visible parts agree pixel for pixel.
        auto whole = Filled(40, 35, kUntouched);
        src->RenderToTIEBitmapEx(*whole, 10, 10, 20, 15, 0, 0, 9, 7, 255, filter, ielNormal, 1.0);
        const int places[][2] = {{-7, -4}, {3, -6}, {-5, 2}, {4, 3}};
        for (const auto& at : places) {
            auto part = Filled(13, 11, kUntouched);
            src->RenderToTIEBitmapEx(*part, at[0], at[1], 20, 15, 0, 0, 9, 7, 255, filter,
                                     ielNormal, 1.0);
            for (int y = 0; y < 11; ++y) {
                for (int x = 0; x < 13; ++x) {
                    EXPECT_EQ(part->PixelColor(x, y),
                              whole->PixelColor(x + 10 - at[0], y + 10 - at[1]))
                        << "filter " << filter << " at " << at[0] << "," << at[1];
                }
            }
        }
    }
}

// Enlarged three times and hanging off the top left, the first visible output of a tile sits on
// zeros of the Lanczos and Catmull-Rom kernels and reads one column, while the next one reaches
// further left: the visible part still agrees with the unclipped drawing (and, under the address
// sanitizer, reads nothing outside the row buffers).
TEST(RenderClipping, EnlargedTileCutAtTheTopLeftAgreesWithTheWholeTile) {
    const auto src = PatternBitmap(30, 30, ie24RGB);
    for (TResampleFilter filter : AllFilters()) {
        auto whole = Filled(40, 40, kUntouched);
        src->RenderToTIEBitmapEx(*whole, 4, 4, 30, 30, 10, 10, 10, 10, 255, filter, ielNormal, 1.0);
        auto part = Filled(26, 26, kUntouched);
        src->RenderToTIEBitmapEx(*part, -4, -4, 30, 30, 10, 10, 10, 10, 255, filter, ielNormal,
                                 1.0);
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) {
                ASSERT_EQ(part->PixelColor(x, y), whole->PixelColor(x + 8, y + 8))
                    << "filter " << filter << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(RenderClipping, BadInputDrawsNothing) {
    const auto src = PatternBitmap(6, 5, ie24RGB);
    const auto pristine = Filled(8, 8, kUntouched);
    auto check = [&](auto draw, const char* what) {
        auto dst = Filled(8, 8, kUntouched);
        draw(*dst);
        EXPECT_TRUE(SamePixels(*dst, *pristine)) << what;
    };
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 0, 5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1);
        },
        "width 0");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, -5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1);
        },
        "negative height");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, -6, 5, 255, rfLanczos3, ielNormal, 1);
        },
        "negative source width");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, 6, 0, 255, rfTriangle, ielNormal, 1);
        },
        "source height 0");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, 6, 5, 255,
                                     static_cast<TResampleFilter>(12), ielNormal, 1);
        },
        "unknown filter");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, 6, 5, 255, rfNone,
                                     static_cast<TIERenderOperation>(44), 1);
        },
        "unknown operation");
    check(
        [&](TIEBitmap& d) {
            PatternBitmap(6, 5, ie8g)
                ->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1);
        },
        "gray source");
    check([&](TIEBitmap& d) { PatternBitmap(6, 5, ie32RGB)->DrawToTIEBitmap(d, 0, 0); },
          "32-bit source");
    check(
        [&](TIEBitmap& d) {
            src->RenderToTIEBitmapEx(d, 0, 0, 6, 5, 0, 0, 6, 5, 255, rfNone, ielNormal,
                                     std::nan(""));
        },
        "opacity NaN");

    auto gray = PatternBitmap(8, 8, ie8g);
    const auto grayBefore = PatternBitmap(8, 8, ie8g);
    src->RenderToTIEBitmapEx(*gray, 0, 0, 6, 5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1);
    EXPECT_TRUE(SamePixels(*gray, *grayBefore)) << "gray destination";

    auto self = PatternBitmap(6, 5, ie24RGB);
    self->RenderToTIEBitmapEx(*self, 1, 1, 6, 5, 0, 0, 6, 5, 255, rfNone, ielNormal, 1);
    EXPECT_TRUE(SamePixels(*self, *src)) << "onto itself";
}

TEST(DrawToBitmap, WholeBitmapUnscaledOpaqueAndClipped) {
    auto src = PatternBitmap(6, 5, ie24RGB);
    src->AlphaChannel()->Fill(0);  // ignored: the draw is opaque
    // Partly inside, and wholly left or right of the destination on rows it shares.
    for (const auto& at : {std::array<int, 2>{1, 2}, {-2, -1}, {5, 6}, {-6, 0}, {9, 0}, {-7, 1}}) {
        auto dst = Filled(8, 8, kUntouched);
        src->DrawToTIEBitmap(*dst, at[0], at[1]);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int sx = x - at[0], sy = y - at[1];
                const bool inside = sx >= 0 && sx < 6 && sy >= 0 && sy < 5;
                EXPECT_EQ(dst->PixelColor(x, y), inside ? src->PixelColor(sx, sy) : kUntouched);
            }
        }
    }
}

}  // namespace
