// Every refusal of the batch mode: one line naming the culprit, a non-zero exit and no output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "HostRun.h"

namespace {

// Placeholders in the rows: {dir} the test's folder, {out} the output file there.
struct ErrorRow {
    const char* name;
    QStringList arguments;
    const char* message;
};

class BatchErrors : public testing::TestWithParam<ErrorRow> {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        QFile text(Dir() + "/text.png");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();
        QImage small(10, 10, QImage::Format_RGB888);
        small.fill(Qt::gray);
        ASSERT_TRUE(small.save(Dir() + "/small.png"));
        ASSERT_TRUE(small.save(Dir() + "/small.ppm"));
        QFile module(Dir() + "/text.fxh");
        ASSERT_TRUE(module.open(QIODevice::WriteOnly));
        module.write("not a library");
    }
    static void TearDownTestSuite() { delete folder; }
    static QString Dir() { return folder->path(); }

    static QStringList Expand(QStringList list) {
        for (QString& item : list) {
            item.replace("{dir}", Dir())
                .replace("{out}", Dir() + "/out.png")
                .replace("{fakes}", TESSELATOR_FAKE_MODULES_DIR);
        }
        return list;
    }

    static QTemporaryDir* folder;
};
QTemporaryDir* BatchErrors::folder = nullptr;

TEST_P(BatchErrors, GiveOneMessageNonZeroExitAndNoOutput) {
    const ErrorRow& row = GetParam();
    const HostRun run = RunHost(Expand(row.arguments));
    EXPECT_NE(run.exitCode, 0);
    const QString expected = "tesselator-host: " + Expand({row.message}).front();
    EXPECT_TRUE(run.standardError.startsWith(expected))
        << "expected: " << expected.toStdString() << "\ngot: " << run.standardError.toStdString();
    EXPECT_EQ(run.standardError.count('\n'), 1) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(Dir() + "/out.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BatchErrors,
    testing::Values(
        ErrorRow{"UnknownOption", {"--frobnicate", "-o", "{out}"}, "unknown option --frobnicate"},
        ErrorRow{
            "MissingPicture", {"{dir}/none.png", "-o", "{out}"}, "{dir}/none.png: no such file"},
        ErrorRow{"UnreadablePicture",
                 {"{dir}/text.png", "-o", "{out}"},
                 "{dir}/text.png: not a picture"},
        ErrorRow{"UnsupportedPicture",
                 {"{dir}/small.ppm", "-o", "{out}"},
                 "{dir}/small.ppm: PPM pictures are not supported (PNG, JPEG or BMP)"},
        ErrorRow{"MaskOfAnotherSize",
                 {"--mask", "{dir}/small.png", "-o", "{out}"},
                 "the mask is 10 x 10 but the picture is 600 x 400"},
        ErrorRow{"ContourOfAnotherSize",
                 {"--contour", "{dir}/small.png", "-o", "{out}"},
                 "the contour is 10 x 10 but the picture is 600 x 400"},
        ErrorRow{"UnreadableTile",
                 {"--tile", "{dir}/text.png", "-o", "{out}"},
                 "{dir}/text.png: not a picture"},
        ErrorRow{"OutputInAMissingFolder",
                 {"-o", "{dir}/none/out.png"},
                 "{dir}/none/out.png: no folder {dir}/none"},
        ErrorRow{
            "OutputOfUnknownType", {"-o", "{dir}/out.gif"}, "{dir}/out.gif: unknown picture type"},
        ErrorRow{"ModuleMissing",
                 {"--module", "{dir}/none.fxh", "-o", "{out}"},
                 "module {dir}/none.fxh: no such file"},
        ErrorRow{"ModuleNotALibrary",
                 {"--module", "{dir}/text.fxh", "-o", "{out}"},
                 "module {dir}/text.fxh: cannot be loaded"},
        ErrorRow{"ModuleWithoutAnEntryPoint",
                 {"--module", "{fakes}/fake_without_svc.fxh", "-o", "{out}"},
                 "module {fakes}/fake_without_svc.fxh: lacks the entry point FXH_Svc"},
        ErrorRow{"ModuleOfAnotherVersion",
                 {"--module", "{fakes}/fake_version_29.fxh", "-o", "{out}"},
                 "module {fakes}/fake_version_29.fxh: version 29, the host needs 30"},
        ErrorRow{"UnknownControl",
                 {"--set", "nosuch=1", "-o", "{out}"},
                 "nosuch: no such control in the tool window"},
        ErrorRow{"TrackBarOutOfRange",
                 {"--set", "trackC1Repeater=21", "-o", "{out}"},
                 "trackC1Repeater: 21 is out of range 1..20"},
        ErrorRow{"TrackBarNotANumber",
                 {"--set", "trackC1BoostX=lots", "-o", "{out}"},
                 "trackC1BoostX: 'lots' is not a whole number"},
        ErrorRow{"CheckBoxNotABool",
                 {"--set", "chkC1BlendRepeat=yes", "-o", "{out}"},
                 "chkC1BlendRepeat: expected true or false, got 'yes'"},
        ErrorRow{"ComboWithoutThatItem",
                 {"--set", "comboC1Interpolation=Quintic", "-o", "{out}"},
                 "comboC1Interpolation: no item 'Quintic'"},
        ErrorRow{"ComboIndexPastTheEnd",
                 {"--set", "comboC1Interpolation=3", "-o", "{out}"},
                 "comboC1Interpolation: no item '3'"},
        ErrorRow{
            "ListIndexPastTheEnd", {"--set", "listMode=3", "-o", "{out}"}, "listMode: no item '3'"},
        ErrorRow{"SpinEditOutOfRange",
                 {"--set", "listMode=2", "--set", "editSliceTilesX=1000", "-o", "{out}"},
                 "editSliceTilesX: 1000 is out of range 2..999"},
        ErrorRow{"FloatSpinEditOutOfRange",
                 {"--set", "listMode=1", "--set", "editLGradientAdd=1.5", "-o", "{out}"},
                 "editLGradientAdd: 1.5 is out of range -0.99999..0.99999"},
        ErrorRow{"RangeSliderReversed",
                 {"--set", "trackC1Range=200,10", "-o", "{out}"},
                 "trackC1Range: '200,10': the thumbs must be in order LEFT <= CENTRE <= RIGHT"},
        ErrorRow{"RangeSliderPastItsLimit",
                 {"--set", "trackC1Range=0,256", "-o", "{out}"},
                 "trackC1Range: 256 is out of range 0..255"},
        ErrorRow{"RangeSliderOneValue",
                 {"--set", "trackC1Range=12", "-o", "{out}"},
                 "trackC1Range: expected LEFT,RIGHT or LEFT,CENTRE,RIGHT, got '12'"},
        ErrorRow{"KernelCellNotANumber",
                 {"--set", "cxMaskEdit1=x", "-o", "{out}"},
                 "cxMaskEdit1: 'x' is not a whole number"},
        ErrorRow{"KernelCellTooLong",
                 {"--set", "cxMaskEdit1=12345", "-o", "{out}"},
                 "cxMaskEdit1: the cell does not take 12345"},
        ErrorRow{"MiddleCellPastItsTrackBar",
                 {"--set", "cxMaskEdit5=250", "-o", "{out}"},
                 "cxMaskEdit5: the cell does not take 250 (it shows '200')"},
        ErrorRow{"ControlOfAnotherMode",
                 {"--set", "editSliceTilesX=5", "-o", "{out}"},
                 "editSliceTilesX: is not shown in the tool window's current mode"},
        ErrorRow{"DisabledControl",
                 {"--set", "listMode=2", "--set", "chkSliceResizeRange=true", "-o", "{out}"},
                 "chkSliceResizeRange: is disabled at this point"},
        ErrorRow{"PreviewOutsideTheSliceMode",
                 {"--preview", "-o", "{out}"},
                 "btnSlicePreview: is not shown in the tool window's current mode"},
        ErrorRow{"FailureAfterARun",
                 {"--run", "--set", "nosuch=1", "-o", "{out}"},
                 "nosuch: no such control"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing run leaves a file that is already there byte for byte.
TEST(BatchOutput, AnExistingOutputSurvivesAFailingRun) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier result");
    file.close();
    const HostRun run = RunHost({"--run", "--set", "trackBlend=5", "-o", out});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains("trackBlend: 5 is out of range 10..100"))
        << run.standardError.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier result"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.png"});
}

}  // namespace
