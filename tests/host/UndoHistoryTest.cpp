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
    size_t dropped;  // oldest copies the bounds pushed out
    size_t unkept;   // copies never kept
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
    EXPECT_EQ(history.DroppedOldest(), row.dropped);
    EXPECT_EQ(history.Unkept(), row.unkept);

    auto picture = PatternBitmap(8, 8, ie24RGB, 0);
    for (size_t k = 0; k < row.keptSteps; ++k) {
        ASSERT_TRUE(history.RestoreNewest(*picture));
        EXPECT_TRUE(SamePixels(*picture, *PatternBitmap(8, 8, ie24RGB, row.pushes - int(k))));
    }
    EXPECT_FALSE(history.RestoreNewest(*picture));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UndoHistoryBounds,
    testing::Values(BoundRow{"UnderBothBounds", 16, 1 << 20, 5, 5, 0, 0},
                    BoundRow{"SixteenSteps", 16, 1 << 20, 20, 16, 4, 0},
                    BoundRow{"ByteBoundBitesFirst", 16, 3 * kPictureBytes + 10, 8, 3, 5, 0},
                    BoundRow{"ExactlyAtTheByteBound", 16, 4 * kPictureBytes, 6, 4, 2, 0},
                    BoundRow{"CopyLargerThanTheBound", 16, kPictureBytes - 1, 3, 0, 0, 3},
                    BoundRow{"NoHistoryWanted", 0, 1 << 20, 3, 0, 0, 0}),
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

// Changes as the host's commands drive them, in any order: 'b' begins a change and writes the
// next picture into the bitmap, 'e' ends one, 'u' restores. The bitmap starts as picture 0.
struct ChangeRow {
    const char* name;
    const char* script;
    unsigned finalPicture;
    size_t finalSteps;
};

class UndoHistoryChanges : public testing::TestWithParam<ChangeRow> {};

TEST_P(UndoHistoryChanges, KeepOneStepPerOutermostChange) {
    const ChangeRow& row = GetParam();
    UndoHistory history;
    auto picture = PatternBitmap(8, 8, ie24RGB, 0);
    unsigned written = 0;
    for (const char* c = row.script; *c != '\0'; ++c) {
        if (*c == 'b') {
            history.BeginChange(*picture);
            CopyPixels(*PatternBitmap(8, 8, ie24RGB, ++written), *picture);
        } else if (*c == 'e') {
            history.EndChange();
        } else {
            history.RestoreNewest(*picture);
        }
    }
    EXPECT_TRUE(SamePixels(*picture, *PatternBitmap(8, 8, ie24RGB, row.finalPicture)));
    EXPECT_EQ(history.Steps(), row.finalSteps);
    EXPECT_FALSE(history.Changing());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UndoHistoryChanges,
    testing::Values(ChangeRow{"ThreeChangesThreeRestores", "bebebeuuu", 0, 0},
                    // A second Run pressed inside a run: its copy would be half written.
                    ChangeRow{"NestedBeginsMakeOneStep", "bbeeu", 0, 0},
                    ChangeRow{"NestedChangeThenAnother", "bbeebeu", 2, 1},
                    // A restore would lose the open change's own step.
                    ChangeRow{"RestoreInsideAChangeIsRefused", "bue", 1, 1},
                    ChangeRow{"RestoreAfterTheChangeEnds", "bueu", 0, 0},
                    ChangeRow{"StrayEndsAreIgnored", "eebeeu", 0, 0}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// Three copies fit the byte bound, and four Runs were made (a second press of Run during a slow
// run counts): the picture's first copy is pushed out, so three Undos end with Undo greyed on the
// picture after the first Run. The count lets the host say so when it happens.
TEST(UndoHistory, AFourthChangePushesTheOriginalOutAndSaysSo) {
    UndoHistory history(16, 3 * kPictureBytes);
    auto picture = PatternBitmap(8, 8, ie24RGB, 0);
    for (unsigned run = 1; run <= 4; ++run) {
        history.BeginChange(*picture);
        CopyPixels(*PatternBitmap(8, 8, ie24RGB, run), *picture);
        history.EndChange();
        EXPECT_EQ(history.DroppedOldest(), run == 4 ? 1u : 0u) << "after run " << run;
    }
    for (int undo = 0; undo < 3; ++undo) ASSERT_TRUE(history.RestoreNewest(*picture));
    EXPECT_EQ(history.Steps(), 0u);
    EXPECT_TRUE(SamePixels(*picture, *PatternBitmap(8, 8, ie24RGB, 1)));
}

}  // namespace
