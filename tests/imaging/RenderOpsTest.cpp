// The render operations on single pixels, and the strength of the mix.
#include <gtest/gtest.h>

#include <array>

#include "imaging/TIEBitmap.h"

namespace {

using Rgb = std::array<int, 3>;

TColor ToColor(Rgb c) { return RGB(c[0], c[1], c[2]); }
Rgb ToRgb(TColor c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// The top colour drawn over the backdrop colour on one pixel (row 0 of the destination).
Rgb Mix(TIERenderOperation op, Rgb top, Rgb back, int transparency = 255, double opacity = 1.0) {
    TIEBitmap src(1, 1, ie24RGB), dst(1, 1, ie24RGB);
    src.Fill(ToColor(top));
    dst.Fill(ToColor(back));
    src.RenderToTIEBitmapEx(dst, 0, 0, 1, 1, 0, 0, 1, 1, transparency, rfNone, op, opacity);
    return ToRgb(dst.PixelColor(0, 0));
}

const Rgb kTop1{198, 118, 48}, kBack1{80, 142, 254};
const Rgb kTop2{20, 205, 137}, kBack2{162, 49, 121};

struct OpRow {
    TIERenderOperation op;
    Rgb first;   // kTop1 over kBack1
    Rgb second;  // kTop2 over kBack2
};

// Expected values worked out from each operation's published formula on 0..1 channels,
// clamped and rounded to 8 bits; both pairs lie clear of rounding ties.
const OpRow kOps[] = {
    {ielNormal, {198, 118, 48}, {20, 205, 137}},
    {ielAdd, {255, 255, 255}, {182, 254, 255}},
    {ielSub, {0, 24, 206}, {142, 0, 0}},
    {ielDiv, {103, 255, 255}, {255, 61, 225}},
    {ielMul, {62, 66, 48}, {13, 39, 65}},
    {ielOR, {214, 254, 254}, {182, 253, 249}},
    {ielAND, {64, 6, 48}, {0, 1, 9}},
    {ielXOR, {150, 248, 206}, {182, 252, 240}},
    {ielMAX, {198, 142, 254}, {162, 205, 137}},
    {ielMIN, {80, 118, 48}, {20, 49, 121}},
    {ielAverage, {139, 130, 151}, {91, 127, 129}},
    {ielScreen, {216, 194, 254}, {169, 215, 193}},
    {ielNegation, {232, 250, 208}, {182, 254, 252}},
    {ielExclusion, {154, 129, 206}, {157, 175, 128}},
    {ielOverlay, {124, 134, 253}, {84, 79, 130}},
    {ielHardLight, {177, 131, 96}, {25, 174, 131}},
    {ielSoftLight, {115, 137, 253}, {112, 87, 125}},
    {ielXFader, {214, 123, 86}, {0, 204, 140}},
    {ielColorEdge, {255, 255, 255}, {176, 250, 255}},
    {ielColorBurn, {30, 11, 250}, {0, 0, 6}},
    {ielInverseColorDodge, {255, 255, 255}, {55, 254, 255}},
    {ielInverseColorBurn, {73, 9, 47}, {0, 0, 6}},
    {ielSoftDodge, {164, 132, 151}, {88, 125, 131}},
    {ielSoftBurn, {142, 133, 252}, {27, 127, 130}},
    {ielReflect, {112, 147, 255}, {112, 48, 124}},
    {ielGlow, {224, 123, 255}, {4, 204, 140}},
    {ielFreeze, {100, 147, 255}, {0, 48, 124}},
    {ielEat, {118, 24, 206}, {142, 156, 16}},
    {ielSubtractive, {23, 5, 47}, {0, 0, 3}},
    {ielInterpolation, {141, 131, 138}, {92, 127, 130}},
    {ielStamp, {221, 123, 95}, {0, 204, 140}},
    {ielRed, {198, 142, 254}, {20, 49, 121}},
    {ielGreen, {80, 118, 254}, {162, 205, 121}},
    {ielBlue, {80, 142, 48}, {162, 49, 137}},
    {ielHue, {210, 117, 36}, {16, 129, 88}},
    {ielSaturation, {88, 141, 238}, {207, 22, 140}},
    {ielColor, {199, 119, 49}, {0, 138, 87}},
    {ielLuminosity, {79, 141, 253}, {213, 100, 172}},
    {ielStereoBW, {136, 134, 134}, {91, 142, 142}},
    {ielStereoColor, {80, 118, 48}, {162, 205, 137}},
    {ielStereoColorDubois, {134, 145, 28}, {105, 149, 137}},
    {ielStereoEven, {198, 118, 48}, {20, 205, 137}},  // row 0 is even
    {ielStereoOdd, {80, 142, 254}, {162, 49, 121}},
    {ielLuminosity2, {62, 111, 198}, {205, 62, 153}},
};

TEST(RenderOperations, EveryOperationOnTwoPixelPairs) {
    ASSERT_EQ(std::size(kOps), static_cast<size_t>(kRenderOperationCount));
    for (size_t i = 0; i < std::size(kOps); ++i) {
        const OpRow& row = kOps[i];
        ASSERT_EQ(row.op, static_cast<TIERenderOperation>(i));  // table in enumeration order
        EXPECT_EQ(Mix(row.op, kTop1, kBack1), row.first) << "operation " << i;
        EXPECT_EQ(Mix(row.op, kTop2, kBack2), row.second) << "operation " << i;
    }
}

// StereoEven is Normal on even rows; the interlacing test below tells them apart.
TEST(RenderOperations, NoTwoOperationsAgreeOnBothPairs) {
    for (size_t i = 0; i < std::size(kOps); ++i) {
        for (size_t j = i + 1; j < std::size(kOps); ++j) {
            if (kOps[i].op == ielNormal && kOps[j].op == ielStereoEven) continue;
            EXPECT_FALSE(kOps[i].first == kOps[j].first && kOps[i].second == kOps[j].second)
                << "operations " << i << " and " << j;
        }
    }
}

TEST(RenderOperations, EdgeValuesOfTheDividingOperations) {
    const Rgb black{0, 0, 0}, white{255, 255, 255}, gray{128, 128, 128};
    EXPECT_EQ(Mix(ielDiv, black, gray), white);         // b / 0 saturates
    EXPECT_EQ(Mix(ielDiv, black, black), black);        // 0 / 0 is 0
    EXPECT_EQ(Mix(ielColorEdge, white, black), black);  // dodge of black stays black
    EXPECT_EQ(Mix(ielColorEdge, white, gray), white);
    EXPECT_EQ(Mix(ielColorBurn, black, white), white);  // burn of white stays white
    EXPECT_EQ(Mix(ielColorBurn, black, gray), black);
    EXPECT_EQ(Mix(ielReflect, white, black), white);
    EXPECT_EQ(Mix(ielFreeze, black, gray), black);
    EXPECT_EQ(Mix(ielSoftBurn, black, white), white);
    EXPECT_EQ(Mix(ielSoftDodge, white, black), white);
    EXPECT_EQ(Mix(ielLuminosity2, gray, black), gray);          // black backdrop has no hue
    EXPECT_EQ(Mix(ielInverseColorDodge, black, white), black);  // dodge of black stays black
    EXPECT_EQ(Mix(ielInverseColorBurn, white, black), white);   // burn of white stays white
}

// A gray top colour takes the black backdrop's luminosity: black, for every gray level (the
// clip of a gray colour must not divide 0 by 0).
TEST(RenderOperations, ColorOfGrayOverBlackIsBlack) {
    for (int v = 0; v < 256; ++v) {
        const auto g = static_cast<uint8_t>(v);
        EXPECT_EQ(Mix(ielColor, Rgb{g, g, g}, Rgb{0, 0, 0}), (Rgb{0, 0, 0})) << v;
    }
}

TEST(RenderOperations, StereoEvenAndOddInterlaceDestinationRows) {
    TIEBitmap src(2, 4, ie24RGB);
    src.Fill(clWhite);
    for (TIERenderOperation op : {ielStereoEven, ielStereoOdd}) {
        TIEBitmap dst(2, 4, ie24RGB);
        dst.Fill(clBlack);
        // Drawn from destination row 1 on: rows 1, 3 are odd, row 2 even, row 0 untouched.
        src.RenderToTIEBitmapEx(dst, 0, 1, 2, 3, 0, 0, 2, 3, 255, rfNone, op, 1.0);
        const TColor even = op == ielStereoEven ? clWhite : clBlack;
        const TColor odd = op == ielStereoOdd ? clWhite : clBlack;
        EXPECT_EQ(dst.PixelColor(1, 0), clBlack);
        EXPECT_EQ(dst.PixelColor(1, 1), odd);
        EXPECT_EQ(dst.PixelColor(0, 2), even);
        EXPECT_EQ(dst.PixelColor(0, 3), odd);
    }
}

TEST(RenderStrength, TransparencyOpacityAndAlphaScaleTheMix) {
    const Rgb top{200, 100, 20}, back{100, 200, 220};
    struct Row {
        int transparency;
        double opacity;
        Rgb expected;  // back + (top - back) * transparency / 255 * opacity
    } rows[] = {
        {255, 1.0, {200, 100, 20}},   {128, 1.0, {150, 150, 120}},  // 100 * 128/255 = 50.2
        {0, 1.0, {100, 200, 220}},    {255, 0.5, {150, 150, 120}},
        {128, 0.25, {113, 187, 195}},  // 100 * 128/255/4 = 12.55
        {300, 2.0, {200, 100, 20}},    // clamped to full strength
        {-5, 1.0, {100, 200, 220}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Mix(ielNormal, top, back, row.transparency, row.opacity), row.expected)
            << row.transparency << " " << row.opacity;
    }
    // The same scale applies to the result of any operation: multiply gives (78, 78, 17).
    EXPECT_EQ(Mix(ielMul, top, back, 128), (Rgb{89, 139, 118}));
}

TEST(RenderStrength, SourceAlphaIsAFurtherWeight) {
    TIEBitmap src(3, 1, ie24RGB), dst(3, 1, ie24RGB);
    src.Fill(RGB(250, 250, 250));
    dst.Fill(RGB(50, 50, 50));
    uint8_t* alpha = src.AlphaChannel()->ScanLine(0);
    alpha[0] = 0;
    alpha[1] = 51;  // 0.2
    alpha[2] = 255;
    src.RenderToTIEBitmapEx(dst, 0, 0, 3, 1, 0, 0, 3, 1, 255, rfNone, ielNormal, 0.5);
    EXPECT_EQ(dst.PixelColor(0, 0), RGB(50, 50, 50));
    EXPECT_EQ(dst.PixelColor(1, 0), RGB(70, 70, 70));  // 50 + 200 * 0.2 * 0.5
    EXPECT_EQ(dst.PixelColor(2, 0), RGB(150, 150, 150));
}

}  // namespace
