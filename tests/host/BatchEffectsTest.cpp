// The three effects through the real module and tool window, driven from the command line,
// against the engine's own result for the same settings.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "EngineExpectation.h"
#include "HostRun.h"
#include "host/PictureFile.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"

namespace {

// Chooses the expectation a row is compared with: ExpectedRemap for kernel and gradient runs,
// ExpectedSlice for the slice mode.
enum class Result { kRemap, kSlice };

// One command-line scenario. The name becomes the test's name, steps are the host's arguments
// before "-o", and setup fills a TTesselate the way the steps should leave the engine.
struct EffectRow {
    const char* name;
    QStringList steps;
    Result result;
    EngineSetup setup;
    // The number of "--run" steps in the row; it is passed to ExpectedRemap, and the slice rows do
    // not use it.
    int presses;
};

// "Hard diagonal smudge" with a stronger X booster.
void HardSmudge(TTesselate& e) {
    // Each setup starts from the window's kernel start values and then changes only what the row's
    // steps set.
    SetKernelStartValues(e);
    const float kernel[9] = {0, -5, 10, -5, 10, -5, 10, -5, 0};
    std::copy(kernel, kernel + 9, e.kernel);
    // Matches the step trackC1BoostX=20; the other fields come from the preset's kernel.
    e.boostX = 20;
}

// "Glassy effect inside" displacing only outside the intensity range 60..200.
void GlassyInsideOutsideRange(TTesselate& e) {
    SetKernelStartValues(e);
    std::fill(e.kernel, e.kernel + 9, -1.0f);
    // All nine cells are -1 except the centre, index 4, which is 90.
    e.kernel[4] = 90;
    e.rangeMin = 60;
    e.rangeMax = 200;
    // The range 60..200 and rangeOutside mirror trackC1Range=60,200 and chkC1RangeOutside=true.
    e.rangeOutside = true;
}

// "Pastel Haze", the end result blended with the source: Multiply at 50 %.
void PastelHazeHalfMultiplied(TTesselate& e) {
    SetKernelStartValues(e);
    // The gradient mode binds the gradient displacement to this engine, in place of the kernel's.
    e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e);
    e.displacement = 0.6f;
    e.boostX = e.boostY = 40;
    e.repeat = 6;
    e.interpolation = 1;
    e.useNGV = true;
    e.oneMinusNGV = false;
    e.remapIntensity = true;
    e.blendAlpha = 128;  // RoundF(127.5): ties to even
    e.blendMode = ielMul;
}

// "Soften image": cubic, four steps.
void Soften(TTesselate& e) {
    SetKernelStartValues(e);
    e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e);
    e.displacement = -0.4f;
    e.repeat = 4;
    e.interpolation = 2;
    e.remapIntensity = true;
}

// 7 x 5 tiles, gap 6, filled gaps, bicubic tiles resized by 30 % at 70 % strength.
void SliceSettings(TTesselate& e) {
    // Each field set here mirrors one "--set" step of the SliceSettings row. For example,
    // editSliceTilesX=7 gives tilesX 7, chkSliceColor=true gives fillGaps, and the middle value of
    // trackSliceResize=-100,30,100 gives resizeCenterPct 30.
    SetSliceStartValues(e);
    e.tilesX = 7;
    e.tilesY = 5;
    e.gap = 6;
    e.fillGaps = true;
    e.sliceResample = rfBicubic;
    e.resize = true;
    e.resizeCenterPct = 30;
    e.sliceAlpha = 178;  // RoundF(178.5): ties to even
}

// The prefix of every slice row: it selects mode 2 and sets trackSliceRandomXY to 0 before any
// other step.
const QStringList kSlice = {"--set", "listMode=2", "--set", "trackSliceRandomXY=0"};

// The forgiving rows reuse the setups and press counts of earlier rows with other spellings, so
// both spellings must save the same pixels. "comboKernels=1" is likewise taken to name the same
// preset as the spelt-out "glassy EFFECT inside". SlicePreviewThenRun shares SliceRun's
// expectation: a preview before the run must not change the result.
const EffectRow kRows[] = {
    {"KernelPreset",
     {"--set", "comboKernels=Hard diagonal smudge", "--set", "trackC1BoostX=20", "--run"},
     Result::kRemap,
     &HardSmudge,
     1},
    {"KernelTwiceOutsideARange",
     {"--set", "comboKernels=1", "--set", "trackC1Range=60,200", "--set", "chkC1RangeOutside=true",
      "--run", "--run"},
     Result::kRemap,
     &GlassyInsideOutsideRange,
     2},
    {"GradientPresetBlended",
     {"--set", "listMode=Local gradient warping", "--set", "comboLGradientType=Pastel Haze",
      "--set", "comboBlend=Multiply", "--set", "trackBlend=50", "--run"},
     Result::kRemap,
     &PastelHazeHalfMultiplied,
     1},
    {"GradientSoften",
     {"--set", "listMode=1", "--set", "comboLGradientType=1", "--run"},
     Result::kRemap,
     &Soften,
     1},
    {"SliceRun", kSlice + QStringList{"--run"}, Result::kSlice, &SetSliceStartValues, 1},
    {"SlicePreviewThenRun", kSlice + QStringList{"--preview", "--run"}, Result::kSlice,
     &SetSliceStartValues, 1},
    {"SliceSettings",
     kSlice + QStringList{"--set", "editSliceTilesX=7", "--set", "editSliceTilesY=5", "--set",
                          "trackSliceGap=6", "--set", "chkSliceColor=true", "--set",
                          "comboSliceResample=Bicubic", "--set", "chkSliceResize=true", "--set",
                          "trackSliceResize=-100,30,100", "--set", "trackSliceBlend=70",
                          "--preview", "--run"},
     Result::kSlice, &SliceSettings, 1},
    // Items in other case and spacing, check boxes as yes/on/1: each names exactly one item.
    {"ForgivingKernelSpellings",
     {"--set", "comboKernels=glassy EFFECT inside", "--set", "trackC1Range=60,200", "--set",
      "chkC1RangeOutside=Yes", "--set", "comboC1InputImage=input  image", "--run", "--run"},
     Result::kRemap,
     &GlassyInsideOutsideRange,
     2},
    {"ForgivingGradientSpellings",
     {"--set", "listMode= local gradient   warping", "--set", "comboLGradientType=pastel haze",
      "--set", "comboBlend=MULTIPLY", "--set", "trackBlend=50", "--run"},
     Result::kRemap,
     &PastelHazeHalfMultiplied,
     1},
    {"ForgivingSliceSpellings",
     {"--set", "listMode=grid slice - move and resize",
      "--set", "trackSliceRandomXY=0",
      "--set", "editSliceTilesX=7",
      "--set", "editSliceTilesY=5",
      "--set", "trackSliceGap=6",
      "--set", "chkSliceColor=ON",
      "--set", "comboSliceResample=bicubic",
      "--set", "chkSliceResize=1",
      "--set", "trackSliceResize=-100,30,100",
      "--set", "trackSliceBlend=70",
      "--run"},
     Result::kSlice,
     &SliceSettings,
     1},
};

class BatchEffects : public testing::TestWithParam<EffectRow> {};

TEST_P(BatchEffects, SaveWhatTheEngineComputes) {
    const EffectRow& row = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    // No input picture is given, so the expectation, computed from the coffee.png sample, assumes
    // the host's run starts from that picture.
    const HostRun run = RunHost(row.steps + QStringList{"-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // An empty standard error means the run also gave no warning, not only that it exited with 0.
    EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();

    const auto photo = LoadSample("coffee.png");
    std::unique_ptr<TIEBitmap> expected;
    switch (row.result) {
    case Result::kRemap: expected = ExpectedRemap(*photo, row.setup, row.presses); break;
    case Result::kSlice: expected = ExpectedSlice(*photo, row.setup); break;
    }
    const auto saved = LoadColourPicture(out);
    EXPECT_TRUE(SamePixels(*saved, *expected));
    // Guards against a row passing because neither the saved picture nor the expectation changed
    // the photo.
    EXPECT_FALSE(SamePixels(*saved, *photo)) << "no effect";
}

// Test names come from row.name, so every name must be unique and made only of characters valid in
// a test name.
INSTANTIATE_TEST_SUITE_P(Effects, BatchEffects, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Each extra image given on the command line and chosen in "Use intensity from" drives the run:
// the result differs from the run on the input image's own intensity.
TEST(BatchExtras, EachChosenExtraIsTheRunsIntensity) {
    QTemporaryDir dir;
    QImage ramp(600, 400, QImage::Format_Grayscale8);
    // A horizontal grey ramp from 0 at x = 0 to 255 at x = 599. Its 600 x 400 size matches the
    // picture, as the mask and contour options require.
    for (int y = 0; y < ramp.height(); ++y) {
        for (int x = 0; x < ramp.width(); ++x)
            ramp.scanLine(y)[x] = static_cast<uchar>(x * 255 / 599);
    }
    ASSERT_TRUE(ramp.save(dir.filePath("ramp.png")));
    // The tile is the ramp's 16 x 16 top-left corner (values 0..6), smaller than the picture.
    ASSERT_TRUE(ramp.copy(0, 0, 16, 16).save(dir.filePath("tile.png")));
    const QString plain = dir.filePath("plain.png");
    // The baseline run takes its intensity from the input image itself.
    ASSERT_EQ(RunHost({"--run", "-o", plain}).exitCode, 0);
    const auto onInput = LoadColourPicture(plain);

    const struct {
        const char* option;
        const char* file;
        const char* item;
    } kExtras[] = {{"--mask", "ramp.png", "mask"},
                   {"--contour", "ramp.png", "CONTOUR"},
                   {"--tile", "tile.png", "background tile"}};
    for (const auto& extra : kExtras) {
        SCOPED_TRACE(extra.option);
        const QString out = dir.filePath("out.png");
        const HostRun run =
            RunHost({extra.option, dir.filePath(extra.file), "--set",
                     QString("comboC1InputImage=%1").arg(extra.item), "--run", "-o", out});
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();
        // Only a difference from the baseline is checked; no exact expected picture is computed
        // for the extras.
        EXPECT_FALSE(SamePixels(*LoadColourPicture(out), *onInput));
    }
}

TEST(BatchHelp, ListsTheOptionsAndEveryKindOfControl) {
    const HostRun run = RunHost({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // The spaces in these lines are part of the expected text, so a change in the help's column
    // padding fails the test.
    for (const char* line :
         {"--set NAME=VALUE", "listMode                list: 0 'Kernel based remapper'",
          "comboKernels", "cxMaskEdit5", "trackC1Range            range slider", "trackSliceResize",
          "chkSliceResize          check box: true | false", "editLGradientAdd",
          "cxMaskEdit1             kernel cell: -999..9999",
          "cxMaskEdit5             kernel cell: 0..200", "rgLGradientVariation",
          "editSliceTilesX         spin edit: 2..999",
          "trackBlend              track bar: 10..100"}) {
        EXPECT_TRUE(run.standardOutput.contains(line)) << line;
    }
    // Takes the whole text after the first "--set NAME=VALUE):" heading line; each non-empty line
    // of it must contain ": " followed by a non-blank character, the values it takes.
    const QString controls = run.standardOutput.section("--set NAME=VALUE):\n", 1);
    ASSERT_FALSE(controls.isEmpty());
    for (const QString& line : controls.split('\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.contains(QRegularExpression(R"(: \S)")))
            << "no values: " << line.toStdString();
    }
}

}  // namespace
