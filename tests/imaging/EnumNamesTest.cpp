// Failure messages print the enumerations of the engine's record by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/Tesselate.h"

namespace {

// name labels the row in a failure; printed is what gtest made of the value; expected is the text
// it must equal.
struct NameRow {
    const char* name;
    std::string printed;
    const char* expected;
};

TEST(EnumNames, PrintedByNameAndOutOfRangeByNumber) {
    // Each enumeration is checked at its first and last names and at a value outside its table,
    // which must print as the type's name with the number in brackets; the -1 row shows a negative
    // value keeps its sign.
    const NameRow rows[] = {
        {"first filter", testing::PrintToString(rfNone), "rfNone"},
        {"linear", testing::PrintToString(rfLinear), "rfLinear"},
        {"fast linear", testing::PrintToString(rfFastLinear), "rfFastLinear"},
        {"last filter", testing::PrintToString(rfBicubic), "rfBicubic"},
        {"filter beyond the table", testing::PrintToString(static_cast<TResampleFilter>(12)),
         "TResampleFilter(12)"},
        {"first operation", testing::PrintToString(ielNormal), "ielNormal"},
        {"multiply", testing::PrintToString(ielMul), "ielMul"},
        {"dubois", testing::PrintToString(ielStereoColorDubois), "ielStereoColorDubois"},
        {"last operation", testing::PrintToString(ielLuminosity2), "ielLuminosity2"},
        {"operation beyond the table", testing::PrintToString(static_cast<TIERenderOperation>(200)),
         "TIERenderOperation(200)"},
        {"input image", testing::PrintToString(isInputImage), "isInputImage"},
        {"contour", testing::PrintToString(isContour), "isContour"},
        {"negative source", testing::PrintToString(static_cast<TIntensitySource>(-1)),
         "TIntensitySource(-1)"},
    };
    // Every row is checked even after a failure, each failure naming its row.
    for (const NameRow& row : rows) EXPECT_EQ(row.printed, row.expected) << row.name;
}

}  // namespace
