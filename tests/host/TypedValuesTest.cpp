// Values as people type them: which item, state or number each names, and which are refused.
#include "host/TypedValues.h"

#include <gtest/gtest.h>

#include "host/HostError.h"

namespace {

// The third mode has two blanks after the dash, so typing one blank there still matches it: runs
// of blanks inside an item compare as one.
const QStringList kModes = {"Kernel based remapper", "Local gradient warping",
                            "Grid slice -  move and resize"};
// The trailing blank on the second kernel lets a row show that outer blanks on an item are ignored
// too.
const QStringList kKernels = {"Glassy effect outside", "Dark cells ", "Light cells"};
// A list in which two items read alike once case and blanks are ignored.
const QStringList kNearTwins = {"Dark cells ", "dark  Cells", "Light cells"};

// name becomes the test's name suffix; a row with index -1 expects a refusal and carries the exact
// message wanted.
struct ItemRow {
    const char* name;
    const QStringList* items;
    const char* typed;
    int index;  // -1: refused with `message`
    const char* message = "";
};

class TypedItems : public testing::TestWithParam<ItemRow> {};

TEST_P(TypedItems, NameExactlyOneItemOrAreRefused) {
    const ItemRow& row = GetParam();
    if (row.index >= 0) {
        EXPECT_EQ(typed::Item("list", *row.items, row.typed), row.index);
        return;
    }
    // The message is compared in full, starting with the list's name "list" passed as the first
    // argument.
    try {
        typed::Item("list", *row.items, row.typed);
        FAIL() << "accepted";
    } catch (const HostError& error) {
        EXPECT_EQ(error.Message().toStdString(), row.message);
    }
}

// An exact match wins over a near twin, so "dark  Cells" gives 1 while "DARK CELLS" matches both
// twins and is refused. An index past the end gets the same "no item" message as unknown text, and
// the items are listed joined by " | " with their own blanks kept, hence "Dark cells  |".
INSTANTIATE_TEST_SUITE_P(
    Rows, TypedItems,
    testing::Values(
        ItemRow{"ExactText", &kModes, "Grid slice -  move and resize", 2},
        ItemRow{"Index", &kModes, "1", 1},
        ItemRow{"OneBlankForTwo", &kModes, "grid slice - move and resize", 2},
        ItemRow{"OtherCaseAndOuterBlanks", &kModes, "  LOCAL gradient warping ", 1},
        ItemRow{"WithoutTheTrailingBlank", &kKernels, "Dark cells", 1},
        ItemRow{"LowerCase", &kKernels, "light cells", 2},
        ItemRow{"ExactTextOfANearTwin", &kNearTwins, "dark  Cells", 1},
        ItemRow{"AmbiguousNearTwins", &kNearTwins, "DARK CELLS", -1,
                "list: 'DARK CELLS' could be any of 'Dark cells ', 'dark  Cells'; type one "
                "exactly"},
        ItemRow{"NotAnItem", &kKernels, "light cell", -1,
                "list: no item 'light cell' (items: Glassy effect outside | Dark cells  | Light "
                "cells)"},
        ItemRow{"IndexPastTheEnd", &kKernels, "3", -1,
                "list: no item '3' (items: Glassy effect outside | Dark cells  | Light cells)"},
        ItemRow{"BlanksInsideAWord", &kKernels, "li ght cells", -1,
                "list: no item 'li ght cells' (items: Glassy effect outside | Dark cells  | Light "
                "cells)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The words are taken after trimming and in any case; "y", "2" and "-1" are refused rather than
// read as a state.
TEST(TypedSwitch, TakesTheCommonWordsInAnyCase) {
    for (const char* on : {"true", "TRUE", "Yes", "on", "ON", "1", " on "}) {
        EXPECT_TRUE(typed::Switch("box", on)) << on;
    }
    for (const char* off : {"false", "False", "no", "NO", "off", "Off", "0"}) {
        EXPECT_FALSE(typed::Switch("box", off)) << off;
    }
    for (const char* refused : {"", "2", "y", "checked", "-1", "truee"}) {
        EXPECT_THROW(typed::Switch("box", refused), HostError) << refused;
    }
}

// The range is inclusive, so 1 passes with an upper bound of 1 while 1.5 and -2 are refused; NaN,
// the infinities and "1e999" are all refused, but only the NaN message is checked in full.
TEST(TypedNumber, IsFiniteAndInRange) {
    EXPECT_DOUBLE_EQ(typed::Number("edit", " -0.5 ", -1, 1), -0.5);
    EXPECT_DOUBLE_EQ(typed::Number("edit", "1", -1, 1), 1.0);
    for (const char* refused :
         {"nan", "NaN", "-nan", "inf", "-inf", "+INF", "infinity", "1e999", "1.5", "-2", "", "x"}) {
        EXPECT_THROW(typed::Number("edit", refused, -1, 1), HostError) << refused;
    }
    try {
        typed::Number("edit", "nan", -1, 1);
    } catch (const HostError& error) {
        EXPECT_EQ(error.Message(), "edit: 'nan' is not a finite number");
    }
}

// Bounds are inclusive (20 passes with a maximum of 20); "2.0" and "1e1" name whole values yet are
// refused, so only plain whole-number text is taken.
TEST(TypedWhole, IsAWholeNumberInRange) {
    EXPECT_EQ(typed::Whole("track", " 20 ", 1, 20), 20);
    for (const char* refused : {"21", "0", "2.0", "nan", "inf", "", "1e1"}) {
        EXPECT_THROW(typed::Whole("track", refused, 1, 20), HostError) << refused;
    }
}

}  // namespace
