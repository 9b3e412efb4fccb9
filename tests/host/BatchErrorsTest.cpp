// Every refusal of the batch mode: one line naming the culprit, a non-zero exit and no output;
// an output file that is already there stays as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "HostRun.h"

namespace {

// Placeholders in the rows: {dir} the test's folder, {out} the output file there.
struct ErrorRow {
    // The name becomes the test's name through the suffix lambda of INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // "{fakes}" is also replaced, with TESSELATOR_FAKE_MODULES_DIR, the folder of the fake
    // modules.
    QStringList arguments;
    // Expanded like the arguments and prefixed with "tesselator-host: ". It must begin standard
    // error, so the host may add text after it on the same line.
    const char* message;
};

// All rows share one static folder, which holds the files written once before the suite.
class BatchErrors : public testing::TestWithParam<ErrorRow> {
protected:
    static void SetUpTestSuite() {
        // QTemporaryDir removes its folder when deleted, so TearDownTestSuite's delete clears
        // every file written here.
        folder = new QTemporaryDir;
        // Text under a picture's name, for the UnreadablePicture and UnreadableTile rows.
        QFile text(Dir() + "/text.png");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture");
        text.close();
        // The same 10 x 10 grey picture as PNG for the size-mismatch rows and as PPM for the
        // unsupported-format row.
        QImage small(10, 10, QImage::Format_RGB888);
        small.fill(Qt::gray);
        ASSERT_TRUE(small.save(Dir() + "/small.png"));
        ASSERT_TRUE(small.save(Dir() + "/small.ppm"));
        // 60 x 40 gives the tile-count refusals (500 across > 60, 41 down > 40) and the second,
        // different mask of TwoMasks.
        QImage wide(60, 40, QImage::Format_RGB888);
        wide.fill(Qt::darkCyan);
        ASSERT_TRUE(wide.save(Dir() + "/60x40.png"));
        // 600 x 400 matches the picture, so the mask and contour rows with gray.png are refused
        // only because no run uses them.
        QImage gray(600, 400, QImage::Format_Grayscale8);
        gray.fill(128);
        ASSERT_TRUE(gray.save(Dir() + "/gray.png"));
        // Not a library, for ModuleNotALibrary. The QFile destructor closes and flushes it at the
        // end of the function.
        QFile module(Dir() + "/text.fxh");
        ASSERT_TRUE(module.open(QIODevice::WriteOnly));
        module.write("not a library");
    }
    static void TearDownTestSuite() { delete folder; }
    static QString Dir() { return folder->path(); }
    // The file that "{out}" names and that each test fills before the run.
    static QString Output() { return Dir() + "/out.png"; }

    // The list is taken by copy, and each item's replacements chain on the same QString.
    static QStringList Expand(QStringList list) {
        for (QString& item : list) {
            item.replace("{dir}", Dir())
                .replace("{out}", Output())
                .replace("{fakes}", TESSELATOR_FAKE_MODULES_DIR);
        }
        return list;
    }

    static QTemporaryDir* folder;
};
// The static member is defined here; it is null outside the suite's set-up and tear-down.
QTemporaryDir* BatchErrors::folder = nullptr;

TEST_P(BatchErrors, GiveOneMessageNonZeroExitAndNoOutput) {
    const ErrorRow& row = GetParam();
    // WriteOnly truncates, so each row starts from the same earlier bytes whatever ran before it.
    QFile earlier(Output());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier result");
    earlier.close();
    // The folder's files before the run. They must match afterwards, so a refused run may neither
    // create a file nor leave one behind; TwoOutputs' first.png, for example, must not appear.
    const QStringList files = QDir(Dir()).entryList(QDir::Files);
    const HostRun run = RunHost(Expand(row.arguments));
    EXPECT_NE(run.exitCode, 0);
    const QString expected = "tesselator-host: " + Expand({row.message}).front();
    EXPECT_TRUE(run.standardError.startsWith(expected))
        << "expected: " << expected.toStdString() << "\ngot: " << run.standardError.toStdString();
    // Exactly one newline: the message is a single line ending with its line break.
    EXPECT_EQ(run.standardError.count('\n'), 1) << run.standardError.toStdString();
    // earlier was closed after writing, so it can be reopened to read the bytes back.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier result"));
    // entryList sorts by name by default, so equal lists mean the same set of files.
    EXPECT_EQ(QDir(Dir()).entryList(QDir::Files), files) << "no file written or left behind";
}

// Rows cover unknown options, unreadable or mis-sized files, faulty modules, out-of-range or
// malformed control values, controls of another mode or disabled ones, steps the output would
// never show, options given twice, extra images no run uses, and runs the plug-in refuses.
// ComboIndexPastTheEnd and ComboWithoutThatItem share one message shape. FailureAfterARun checks
// only a prefix, after a run has already succeeded.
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
                 {"--set", "nosuch=1", "--run", "-o", "{out}"},
                 "nosuch: no such control in the tool window"},
        ErrorRow{"TrackBarOutOfRange",
                 {"--set", "trackC1Repeater=21", "--run", "-o", "{out}"},
                 "trackC1Repeater: 21 is out of range 1..20"},
        ErrorRow{"TrackBarNotANumber",
                 {"--set", "trackC1BoostX=lots", "--run", "-o", "{out}"},
                 "trackC1BoostX: 'lots' is not a whole number"},
        ErrorRow{"CheckBoxNotABool",
                 {"--set", "chkC1BlendRepeat=maybe", "--run", "-o", "{out}"},
                 "chkC1BlendRepeat: expected true or false (yes/no, on/off, 1/0), got 'maybe'"},
        ErrorRow{"ComboWithoutThatItem",
                 {"--set", "comboC1Interpolation=Quintic", "--run", "-o", "{out}"},
                 "comboC1Interpolation: no item 'Quintic'"},
        ErrorRow{"ComboIndexPastTheEnd",
                 {"--set", "comboC1Interpolation=3", "--run", "-o", "{out}"},
                 "comboC1Interpolation: no item '3'"},
        ErrorRow{"ComboItemMisspelt",
                 {"--set", "comboKernels=light cell", "--run", "-o", "{out}"},
                 "comboKernels: no item 'light cell'"},
        ErrorRow{"ListIndexPastTheEnd",
                 {"--set", "listMode=3", "--run", "-o", "{out}"},
                 "listMode: no item '3'"},
        ErrorRow{"SpinEditOutOfRange",
                 {"--set", "listMode=2", "--set", "editSliceTilesX=1000", "--run", "-o", "{out}"},
                 "editSliceTilesX: 1000 is out of range 2..999"},
        ErrorRow{"FloatSpinEditOutOfRange",
                 {"--set", "listMode=1", "--set", "editLGradientAdd=1.5", "--run", "-o", "{out}"},
                 "editLGradientAdd: 1.5 is out of range -0.99999..0.99999"},
        ErrorRow{"FloatSpinEditNaN",
                 {"--set", "listMode=1", "--set", "editLGradientAdd=nan", "--run", "-o", "{out}"},
                 "editLGradientAdd: 'nan' is not a finite number"},
        ErrorRow{"FloatSpinEditInfinity",
                 {"--set", "listMode=1", "--set", "editLGradientAdd=-inf", "--run", "-o", "{out}"},
                 "editLGradientAdd: '-inf' is not a finite number"},
        ErrorRow{"RangeSliderInfinity",
                 {"--set", "trackC1Range=0,inf", "--run", "-o", "{out}"},
                 "trackC1Range: 'inf' is not a finite number"},
        ErrorRow{"TrackBarNaN",
                 {"--set", "trackBlend=NaN", "--run", "-o", "{out}"},
                 "trackBlend: 'NaN' is not a whole number"},
        ErrorRow{"RangeSliderReversed",
                 {"--set", "trackC1Range=200,10", "--run", "-o", "{out}"},
                 "trackC1Range: '200,10': the thumbs must be in order LEFT <= CENTRE <= RIGHT"},
        ErrorRow{"RangeSliderPastItsLimit",
                 {"--set", "trackC1Range=0,256", "--run", "-o", "{out}"},
                 "trackC1Range: 256 is out of range 0..255"},
        ErrorRow{"RangeSliderOneValue",
                 {"--set", "trackC1Range=12", "--run", "-o", "{out}"},
                 "trackC1Range: expected LEFT,RIGHT or LEFT,CENTRE,RIGHT, got '12'"},
        ErrorRow{"RangeSliderCentreItDoesNotShow",
                 {"--set", "trackC1Range=10,20,30", "--run", "-o", "{out}"},
                 "trackC1Range: '10,20,30': the slider shows no centre thumb now, give LEFT,RIGHT"},
        ErrorRow{"RangeSliderCentreHiddenByRandomRange",
                 {"--set", "listMode=2", "--set", "chkSliceResize=true", "--set",
                  "chkSliceResizeRange=true", "--set", "trackSliceResize=-50,0,50", "--run", "-o",
                  "{out}"},
                 "trackSliceResize: '-50,0,50': the slider shows no centre thumb now, give "
                 "LEFT,RIGHT"},
        ErrorRow{"KernelCellNotANumber",
                 {"--set", "cxMaskEdit1=x", "--run", "-o", "{out}"},
                 "cxMaskEdit1: 'x' is not a whole number"},
        ErrorRow{"KernelCellTooLong",
                 {"--set", "cxMaskEdit1=12345", "--run", "-o", "{out}"},
                 "cxMaskEdit1: the cell does not take 12345"},
        ErrorRow{"MiddleCellPastItsTrackBar",
                 {"--set", "cxMaskEdit5=250", "--run", "-o", "{out}"},
                 "cxMaskEdit5: the cell does not take 250 (it shows '200')"},
        ErrorRow{"ControlOfAnotherMode",
                 {"--set", "editSliceTilesX=5", "--run", "-o", "{out}"},
                 "editSliceTilesX: belongs to the mode 'Grid slice -  move and resize', not "
                 "'Kernel based remapper' (--set listMode=2 before it)"},
        ErrorRow{"SharedControlInTheSliceMode",
                 {"--set", "listMode=2", "--set", "trackC1Repeater=2", "--run", "-o", "{out}"},
                 "trackC1Repeater: belongs to the modes 'Kernel based remapper' or 'Local "
                 "gradient warping', not 'Grid slice -  move and resize' (--set listMode=0 "
                 "before it)"},
        ErrorRow{
            "DisabledControl",
            {"--set", "listMode=2", "--set", "chkSliceResizeRange=true", "--run", "-o", "{out}"},
            "chkSliceResizeRange: is disabled (--set chkSliceResize=true before it)"},
        ErrorRow{
            "DisabledRangeSlider",
            {"--set", "listMode=2", "--set", "trackSliceResize=-50,0,50", "--run", "-o", "{out}"},
            "trackSliceResize: is disabled (--set chkSliceResize=true before it)"},
        ErrorRow{"PreviewOutsideTheSliceMode",
                 {"--preview", "--run", "-o", "{out}"},
                 "--preview: \"Preview\" belongs to the mode 'Grid slice -  move and resize', not "
                 "'Kernel based remapper' (--set listMode=2 before it)"},
        ErrorRow{"FailureAfterARun",
                 {"--run", "--set", "nosuch=1", "--run", "-o", "{out}"},
                 "nosuch: no such control"},
        // Steps that would change nothing in the output.
        ErrorRow{"SetWithoutARun",
                 {"--set", "trackC1Repeater=3", "-o", "{out}"},
                 "--set trackC1Repeater=3: no --run follows it, so it would have no effect on "
                 "the output"},
        ErrorRow{"SetAfterTheLastRun",
                 {"--run", "--set", "trackC1Repeater=3", "-o", "{out}"},
                 "--set trackC1Repeater=3: no --run follows it, so it would have no effect on "
                 "the output"},
        ErrorRow{"SetUndoneByTheModesPreset",
                 {"--set", "trackC1BoostX=30", "--set", "listMode=0", "--run", "-o", "{out}"},
                 "--set trackC1BoostX=30: --set listMode=0 after it changed it to '1', so it would "
                 "have no effect on the output (give it after that)"},
        ErrorRow{"SetUndoneByAnotherControl",
                 {"--set", "listMode=2", "--set", "chkSliceResize=on", "--set",
                  "trackSliceResize=-30,10,30", "--set", "chkSliceResizeRange=on", "--run", "-o",
                  "{out}"},
                 "--set trackSliceResize=-30,10,30: --set chkSliceResizeRange=on after it changed "
                 "it to '-50,50', so it would have no effect on the output (give it after that)"},
        ErrorRow{"SetOfAModeTheRunDoesNotShow",
                 {"--set", "chkC1BlendRepeat=true", "--set", "listMode=2", "--run", "-o", "{out}"},
                 "--set chkC1BlendRepeat=true: the mode of the --run after it, 'Grid slice -  move "
                 "and resize', does not show it, so it would have no effect on the output"},
        ErrorRow{
            "SetDisabledAgainBeforeTheRun",
            {"--set", "listMode=2", "--set", "chkSliceResize=true", "--set",
             "trackSliceResize=-30,10,30", "--set", "chkSliceResize=false", "--run", "-o", "{out}"},
            "--set trackSliceResize=-30,10,30: it is disabled again at the --run after it, so "
            "it would have no effect on the output"},
        ErrorRow{"SetBetweenPreviewAndRun",
                 {"--set", "listMode=2", "--preview", "--set", "trackSliceGap=10", "--run", "-o",
                  "{out}"},
                 "--set trackSliceGap=10: it comes after --preview, whose preview the --run "
                 "commits as it was rendered, so one of the two would have no effect on the output "
                 "(give it before --preview)"},
        ErrorRow{"PreviewWithoutARun",
                 {"--set", "listMode=2", "--preview", "-o", "{out}"},
                 "--preview: no --run follows it, so the preview would never be committed"},
        ErrorRow{"PreviewAfterTheLastRun",
                 {"--set", "listMode=2", "--run", "--preview", "-o", "{out}"},
                 "--preview: no --run follows it, so the preview would never be committed"},
        ErrorRow{"TwoOutputs",
                 {"-o", "{dir}/first.png", "--run", "-o", "{out}"},
                 "-o given twice ({dir}/first.png and {out}): give it once"},
        ErrorRow{"TwoMasks",
                 {"--mask", "{dir}/small.png", "--mask", "{dir}/60x40.png", "-o", "{out}"},
                 "--mask given twice ({dir}/small.png and {dir}/60x40.png): give it once"},
        ErrorRow{"MaskChosenWithoutAMask",
                 {"--set", "comboC1InputImage=mask", "--run", "-o", "{out}"},
                 "--set comboC1InputImage=mask: there is no mask (give one with --mask FILE), so "
                 "the run used the input image instead"},
        ErrorRow{
            "ContourChosenWithoutAContour",
            {"--set", "listMode=1", "--set", "comboC1InputImage=Contour", "--run", "-o", "{out}"},
            "--set comboC1InputImage=Contour: there is no contour (give one with --contour "
            "FILE), so the run used the input image instead"},
        ErrorRow{"TileChosenWithoutATile",
                 {"--set", "comboC1InputImage=1", "--run", "-o", "{out}"},
                 "--set comboC1InputImage=1: there is no background tile (give one with --tile "
                 "FILE), so the run used the input image instead"},
        ErrorRow{
            "MaskThatNoRunTakes",
            {"--mask", "{dir}/gray.png", "--run", "-o", "{out}"},
            "--mask {dir}/gray.png: no --run took its intensity from the mask (--set "
            "comboC1InputImage=Mask before a --run), so it would have no effect on the output"},
        ErrorRow{"TileWithoutARun",
                 {"--tile", "{dir}/small.png", "-o", "{out}"},
                 "--tile {dir}/small.png: no --run took its intensity from the background tile "
                 "(--set comboC1InputImage=Background tile before a --run), so it would have no "
                 "effect on the output"},
        ErrorRow{"ContourInTheSliceMode",
                 {"--contour", "{dir}/gray.png", "--set", "listMode=2", "--run", "-o", "{out}"},
                 "--contour {dir}/gray.png: no --run took its intensity from the contour (--set "
                 "comboC1InputImage=Contour before a --run), so it would have no effect on the "
                 "output"},
        ErrorRow{"RunRefusedMoreTilesThanPixelsAcross",
                 {"{dir}/60x40.png", "--set", "listMode=2", "--set", "editSliceTilesX=500", "--run",
                  "-o", "{out}"},
                 "--run: the plug-in refused to run and left the picture unchanged: "
                 "editSliceTilesX=500 asks for more tiles than the picture's 60 pixels across"},
        ErrorRow{"RunRefusedMoreTilesThanPixelsDown",
                 {"{dir}/60x40.png", "--set", "listMode=2", "--set", "editSliceTilesY=41", "--run",
                  "-o", "{out}"},
                 "--run: the plug-in refused to run and left the picture unchanged: "
                 "editSliceTilesY=41 asks for more tiles than the picture's 40 pixels down"},
        ErrorRow{"RunRefusedOnTheSampleAfterAPreview",
                 {"--set", "listMode=2", "--set", "editSliceTilesX=601", "--preview", "--run", "-o",
                  "{out}"},
                 "--run: the plug-in refused to run and left the picture unchanged: "
                 "editSliceTilesX=601 asks for more tiles than the picture's 600 pixels across"}),
    [](const auto& info) { return std::string(info.param.name); });

// A failing run leaves a file that is already there byte for byte.
TEST(BatchOutput, AnExistingOutputSurvivesAFailingRun) {
    // A folder of its own, so the last check sees only this test's files.
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier result");
    file.close();
    // The first "--run" succeeds and only the second step fails, since 5 is below trackBlend's
    // range of 10..100; the earlier run must not write the output either.
    const HostRun run = RunHost({"--run", "--set", "trackBlend=5", "--run", "-o", out});
    EXPECT_NE(run.exitCode, 0);
    // contains rather than startsWith: only the message itself is checked here, not where it
    // stands in standard error.
    EXPECT_TRUE(run.standardError.contains("trackBlend: 5 is out of range 10..100"))
        << run.standardError.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier result"));
    // out.png must be the only file, so no partial or temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.png"});
}

}  // namespace
