#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/TIEBitmap.h"

namespace {

struct FormatRow {
    TIEPixelFormat format;
    int bits;
    int rowLenAt5;
};

TEST(TIEBitmap, StorageSizeOfEveryFormat) {
    const FormatRow rows[] = {
        {ienull, 0, 0},    {ie1g, 1, 4},       {ie8p, 8, 8},      {ie8g, 8, 8},
        {ie16g, 16, 12},   {ie24RGB, 24, 16},  {ie32f, 32, 20},   {ieCMYK, 32, 20},
        {ie48RGB, 48, 32}, {ieCIELab, 24, 16}, {ie32RGB, 32, 20},
    };
    for (const FormatRow& row : rows) {
        TIEBitmap bitmap(5, 3, row.format);
        EXPECT_EQ(bitmap.BitCount(), row.bits) << row.format;
        EXPECT_EQ(bitmap.RowLen(), row.rowLenAt5) << row.format;
    }
}

TEST(TIEBitmap, BottomUpRowsInOneBlock) {
    TIEBitmap bitmap(5, 3, ie24RGB);
    EXPECT_EQ(bitmap.ScanLine(2), bitmap.Bits());  // bottom row lowest
    EXPECT_EQ(bitmap.ScanLine(1), bitmap.Bits() + 16);
    EXPECT_EQ(bitmap.ScanLine(0), bitmap.Bits() + 32);  // top row highest
    EXPECT_EQ(bitmap.ScanLine(3), nullptr);
    EXPECT_EQ(bitmap.ScanLine(-1), nullptr);
}

TEST(TIEBitmap, FillWithColourAndGray) {
    TIEBitmap color(3, 2, ie24RGB);
    color.Fill(0x123456);
    EXPECT_EQ(color.ScanLine(1)[6], 0x12);  // B G R in memory from 0x00BBGGRR
    EXPECT_EQ(color.ScanLine(1)[7], 0x34);
    EXPECT_EQ(color.ScanLine(1)[8], 0x56);
    EXPECT_EQ(color.PixelColor(2, 0), 0x123456);
    TIEBitmap gray(3, 2, ie8g);
    gray.Fill(200);
    EXPECT_EQ(gray.ScanLine(0)[2], 200);
}

TEST(TIEBitmap, AlphaChannelFollowsTheSize) {
    TIEBitmap bitmap(4, 4, ie24RGB);
    EXPECT_FALSE(bitmap.HasAlphaChannel());
    TIEBitmap* alpha = bitmap.AlphaChannel();
    EXPECT_TRUE(bitmap.HasAlphaChannel());
    EXPECT_EQ(alpha->PixelFormat(), ie8g);
    EXPECT_EQ(alpha->ScanLine(3)[3], 255);
    bitmap.SetWidth(9);
    EXPECT_EQ(bitmap.AlphaChannel()->Width(), 9);
    bitmap.RemoveAlphaChannel();
    EXPECT_FALSE(bitmap.HasAlphaChannel());
}

TEST(TIEBitmap, SettersInTurnGiveTheFinalGeometry) {
    TIEBitmap bitmap;
    bitmap.SetPixelFormat(ie8g);
    bitmap.SetWidth(6);
    bitmap.SetHeight(2);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.RowLen(), 8);
    EXPECT_NE(bitmap.ScanLine(1), nullptr);
}

// A buffer is all zero when made and when made again, large ones (fresh pages) and small ones
// (reused heap) alike, and a new one never lies where the old one was.
TEST(TIEBitmap, NewBuffersAreZeroAndLieElsewhere) {
    for (const int width : {7, 3000}) {
        TIEBitmap bitmap(width, 200, ie24RGB);
        const auto allZero = [&] {
            const uint8_t* bits = bitmap.Bits();
            const size_t size = static_cast<size_t>(bitmap.RowLen()) * bitmap.Height();
            return std::all_of(bits, bits + size, [](uint8_t b) { return b == 0; });
        };
        EXPECT_TRUE(allZero()) << width;
        bitmap.Fill(0x123456);
        const uint8_t* before = bitmap.Bits();
        bitmap.SetWidth(width);
        EXPECT_NE(bitmap.Bits(), before) << width;
        EXPECT_TRUE(allZero()) << width;
    }
}

}  // namespace
