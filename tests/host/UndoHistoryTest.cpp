#include "host/UndoHistory.h"

#include <gtest/gtest.h>

#include "support/Pictures.h"

namespace {

// 8 x 8 colour pictures: 24 bytes a row, 192 bytes each.
constexpr size_t kPictureBytes = 192;

TEST(UndoHistory, RestoresTheNewestCopyInPlaceAndForgetsIt) {
    UndoHistory history;
    auto picture = PatternBitmap(8, 8, ie24RGB, 1);
    const auto first = PatternBitmap(8, 8, ie24RGB, 1);
    history.Push(*picture);
    CopyPixels(*PatternBitmap(8, 8, ie24RGB, 2), *picture);
    const auto second = PatternBitmap(8, 8, ie24RGB, 2);
    history.Push(*picture);
    CopyPixels(*PatternBitmap(8, 8, ie24RGB, 3), *picture);
    const uint8_t* bits = picture->Bits();

    ASSERT_TRUE(history.RestoreNewest(*picture));
    EXPECT_TRUE(SamePixels(*picture, *second));
    EXPECT_EQ(picture->Bits(), bits) << "restored in place";
    ASSERT_TRUE(history.RestoreNewest(*picture));
    EXPECT_TRUE(SamePixels(*picture, *first));
    EXPECT_FALSE(history.RestoreNewest(*picture));
    EXPECT_EQ(history.Bytes(), 0u);
}

struct BoundRow {
    const char* name;
    size_t maxSteps;
    size_t maxBytes;
    int pushes;
    size_t keptSteps;
};

class UndoHistoryBounds : public testing::TestWithParam<BoundRow> {};

// Whatever bound bites, the copies kept are the newest ones.
TEST_P(UndoHistoryBounds, DropsTheOldestFirst) {
    const BoundRow& row = GetParam();
    UndoHistory history(row.maxSteps, row.maxBytes);
    for (int i = 1; i <= row.pushes; ++i) history.Push(*PatternBitmap(8, 8, ie24RGB, i));
    EXPECT_EQ(history.Steps(), row.keptSteps);
    EXPECT_EQ(history.Bytes(), row.keptSteps * kPictureBytes);
    EXPECT_LE(history.Bytes(), row.maxBytes);

    auto picture = PatternBitmap(8, 8, ie24RGB, 0);
    for (size_t k = 0; k < row.keptSteps; ++k) {
        ASSERT_TRUE(history.RestoreNewest(*picture));
        EXPECT_TRUE(SamePixels(*picture, *PatternBitmap(8, 8, ie24RGB, row.pushes - int(k))));
    }
    EXPECT_FALSE(history.RestoreNewest(*picture));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UndoHistoryBounds,
    testing::Values(BoundRow{"UnderBothBounds", 16, 1 << 20, 5, 5},
                    BoundRow{"SixteenSteps", 16, 1 << 20, 20, 16},
                    BoundRow{"ByteBoundBitesFirst", 16, 3 * kPictureBytes + 10, 8, 3},
                    BoundRow{"ExactlyAtTheByteBound", 16, 4 * kPictureBytes, 6, 4},
                    BoundRow{"CopyLargerThanTheBound", 16, kPictureBytes - 1, 3, 0}),
    [](const testing::TestParamInfo<BoundRow>& info) { return std::string(info.param.name); });

TEST(UndoHistory, ACopyOfAnotherGeometryIsDroppedNotWritten) {
    UndoHistory history;
    history.Push(*PatternBitmap(8, 8, ie24RGB, 1));
    auto other = PatternBitmap(9, 8, ie24RGB, 2);
    const auto before = PatternBitmap(9, 8, ie24RGB, 2);
    EXPECT_FALSE(history.RestoreNewest(*other));
    EXPECT_TRUE(SamePixels(*other, *before));
    EXPECT_EQ(history.Steps(), 0u);
}

}  // namespace
