/*
 * Tests ParseCommandLine, which turns the host's arguments into HostOptions: an ordered list of
 * batch steps (--set, --preview, --run), the picture files, the module, the output path and a help
 * flag. Two tests feed valid lines and check the step order, how --set splits NAME=VALUE, and
 * where each file option lands. The parameterized rows feed malformed lines, and each must throw a
 * HostError whose message is exactly the expected one and names the offending argument.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include "host/HostError.h"

namespace {

// Options that take a file (-o, --mask, --tile, --contour, --module) use up the next argument and
// add no step. So these 20 arguments give seven steps: three --set, one --preview and three --run,
// in the order typed. The "-4" after "trackSliceGap=" is part of the --set argument and is not
// read as an option.
TEST(CommandLine, KeepsTheStepsInTheirOrder) {
    const HostOptions options = ParseCommandLine(
        {"in.png",   "--set", "listMode=2", "--preview",       "--set",     "trackSliceGap=-4",
         "--run",    "--run", "--set",      "cxMaskEdit1=a=b", "-o",        "out.png",
         "--mask",   "m.png", "--tile",     "t.png",           "--contour", "c.png",
         "--module", "x.fxh", "--run"});
    ASSERT_EQ(options.steps.size(), 7u);
    const BatchStep::Kind kinds[] = {BatchStep::kSet, BatchStep::kPreview, BatchStep::kSet,
                                     BatchStep::kRun, BatchStep::kRun,     BatchStep::kSet,
                                     BatchStep::kRun};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(options.steps[i].kind, kinds[i]) << i;
    // Typed() is expected to rebuild the option and its argument joined by one blank. steps[5] is
    // the third --set, whose value itself holds an '='.
    EXPECT_EQ(options.steps[5].Typed(), "--set cxMaskEdit1=a=b");
    EXPECT_EQ(options.steps[1].Typed(), "--preview");
    EXPECT_EQ(options.steps[2].name, "trackSliceGap");
    EXPECT_EQ(options.steps[2].value, "-4");
    EXPECT_EQ(options.steps[5].name, "cxMaskEdit1");
    EXPECT_EQ(options.steps[5].value, "a=b") << "split at the first '='";
    // Only the name is trimmed. The value keeps its leading blank, so " listMode = 2" gives
    // "listMode" and " 2".
    const HostOptions blanks = ParseCommandLine({"--set", " listMode = 2", "--run", "-o", "o.png"});
    EXPECT_EQ(blanks.steps[0].name, "listMode") << "the name without the blanks around it";
    EXPECT_EQ(blanks.steps[0].value, " 2") << "the value as typed, read by its control";
    EXPECT_EQ(options.picture.image, "in.png");
    EXPECT_EQ(options.picture.mask, "m.png");
    EXPECT_EQ(options.picture.contour, "c.png");
    EXPECT_EQ(options.picture.tile, "t.png");
    EXPECT_EQ(options.module, "x.fxh");
    EXPECT_EQ(options.output, "out.png");
    EXPECT_TRUE(options.Batch());
}

// With no arguments the picture falls back to the sample coffee.png, and Batch() is false. --help
// is accepted even beside a --run that lacks -o, a line the StepsWithoutOutput row shows is
// otherwise refused. -o alone counts as a batch that saves the picture unchanged.
TEST(CommandLine, WithoutAPictureOpensTheSampleAndWithoutStepsTheWindow) {
    const HostOptions options = ParseCommandLine({});
    EXPECT_TRUE(options.picture.image.endsWith("samples/coffee.png"));
    EXPECT_FALSE(options.Batch());
    EXPECT_TRUE(ParseCommandLine({"--help", "--run"}).help) << "help wins over a missing -o";
    EXPECT_TRUE(ParseCommandLine({"-o", "x.png"}).Batch()) << "no steps: the picture as it is";
}

// One malformed command line and the exact HostError message it must produce.
struct ErrorRow {
    const char* name;
    QStringList arguments;
    const char* message;
};

class CommandLineErrors : public testing::TestWithParam<ErrorRow> {};

// ParseCommandLine returning normally fails the test. An exception of any type other than
// HostError is not caught here, so it also fails the test.
TEST_P(CommandLineErrors, NameTheCulprit) {
    const ErrorRow& row = GetParam();
    try {
        ParseCommandLine(row.arguments);
        FAIL() << "accepted";
    } catch (const HostError& error) {
        EXPECT_EQ(error.Message().toStdString(), row.message);
    }
}

// A --set or --preview with no later --run is refused. When a --set and a --preview both follow
// the last --run, the --preview is the one named, although the --set comes first. Among several
// trailing --set steps, the first is named (b=2, not c=3). An option given twice is refused even
// when both values are equal.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLineErrors,
    testing::Values(
        ErrorRow{"UnknownOption", {"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        ErrorRow{"SetWithoutEquals",
                 {"--set", "listMode", "-o", "x.png"},
                 "--set needs NAME=VALUE, got 'listMode'"},
        ErrorRow{
            "SetWithoutName", {"--set", "=3", "-o", "x.png"}, "--set needs NAME=VALUE, got '=3'"},
        ErrorRow{"OptionWithoutValue", {"-o"}, "-o needs a value"},
        ErrorRow{"TwoPictures", {"a.png", "b.png"}, "one picture only: a.png and b.png"},
        ErrorRow{
            "StepsWithoutOutput", {"--run"}, "the batch steps need an output file: -o OUT.png"},
        ErrorRow{"OutputTwice",
                 {"-o", "a.png", "--run", "-o", "b.png"},
                 "-o given twice (a.png and b.png): give it once"},
        ErrorRow{"ModuleTwice",
                 {"--module", "a.fxh", "--module", "a.fxh"},
                 "--module given twice (a.fxh and a.fxh): give it once"},
        ErrorRow{"SetOnly",
                 {"--set", "listMode=1", "-o", "x.png"},
                 "--set listMode=1: no --run follows it, so it would have no effect on the output"},
        ErrorRow{"SetsAfterTheLastRun",
                 {"--run", "--set", "a=1", "--run", "--set", "b=2", "--set", "c=3", "-o", "x.png"},
                 "--set b=2: no --run follows it, so it would have no effect on the output"},
        ErrorRow{"TimingsWithoutABatch",
                 {"--timings"},
                 "--timings: only a batch run (-o OUT.png) is timed"},
        ErrorRow{"PreviewOnly",
                 {"--preview", "-o", "x.png"},
                 "--preview: no --run follows it, so the preview would never be committed"},
        ErrorRow{"PreviewNamedBeforeASetAfterTheLastRun",
                 {"--run", "--set", "a=1", "--preview", "-o", "x.png"},
                 "--preview: no --run follows it, so the preview would never be committed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
