// Run and Undo in the two remap modes: the host commands, the parameters the engine receives
// and the changed host image.
#include <algorithm>

#include "WindowFixture.h"
#include "plugin/RadioGroup.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

// The commands a run's image fetch sends, in order; a run that goes on to change the image adds 21
// and 25 after them.
const std::vector<int32_t> kFetch = {1, 2, 3, 4, 5, 6, 7};

// Returns first with more appended, e.g. Then(kFetch, {21, 25}) is 1 to 7 followed by 21, 25.
std::vector<int32_t> Then(std::vector<int32_t> first, std::initializer_list<int32_t> more) {
    first.insert(first.end(), more);
    return first;
}

// The host's current image and its source copy hold the same picture.
void GivePicture(FakeHost& host, int width, int height, unsigned seed) {
    auto picture = PatternBitmap(width, height, ie24RGB, seed);
    CopyPixels(*picture, *host.Bitmap(hcGetImage));
    CopyPixels(*picture, *host.Bitmap(hcGetSource));
}

}  // namespace

class RunTest : public WindowTest {
protected:
    // Shown on a host whose image and source match, with the calls of showing cleared so each test
    // sees only the commands of its own actions.
    RunTest() {
        GivePicture(host, kWidth, kHeight, 5);
        Show();
        host.ClearCalls();
    }
    void Run() { window->btnApply->click(); }
    // Run on the rig's pictures through that callback.
    void RunOn(RemapRig& rig, THostCallback callback) {
        // The notice comes first so the window works on the rig's picture; the callback is swapped
        // in both window and engine because each calls the host on its own.
        window->ImageChanged(rig.host.Record(hcGetImage));
        window->hostCallback = callback;
        engine->hostCallback = callback;
        Run();
    }
};

// Trimmed whole numbers with an optional sign read as their value. Empty or malformed text such as
// "1 0", "1-1", "-" or "--1" reads as 1, and only the edited cell is affected.
TEST_F(RunTest, KernelCellsReadAsNumbersCellByCell) {
    struct Row {
        const char* text;
        float value;
    };
    const Row rows[] = {
        {"-10 ", -10.0f}, {"  7", 7.0f}, {"", 1.0f},        {"1 0", 1.0f},
        {"1-1", 1.0f},    {"+5", 5.0f},  {"0", 0.0f},       {"-", 1.0f},
        {"--1", 1.0f},    {"12", 12.0f}, {"-999", -999.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Cell(2)->setText(r.text);
        Cell(3)->setText("3");
        window->ReadKernelParams();
        EXPECT_EQ(engine->kernel[2], r.value);
        EXPECT_EQ(engine->kernel[3], 3.0f);  // the others read as usual
    }
}

// Alpha is percent times 255 over 100 with halves rounded to even: 10 gives 25.5, so 26; 30 gives
// 76.5, so 76; 50 gives 127.5, so 128; 70 gives 178.5, so 178.
TEST_F(RunTest, BlendPercentagesBecomeAlphaTiesToEven) {
    struct Row {
        int percent, alpha;
    };
    const Row rows[] = {{10, 26}, {30, 76}, {50, 128}, {70, 178}, {90, 230}, {100, 255}};
    // Row 2 is the slice mode, where one preview click fills both blendAlpha and sliceAlpha.
    window->listMode->setCurrentRow(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.percent);
        window->trackBlend->setValue(r.percent);
        window->trackSliceBlend->setValue(r.percent);
        // The blend combo index is the percent divided by 10 (1 to 10), and the engine's blend
        // mode takes that index unchanged.
        window->comboBlend->setCurrentIndex(r.percent / 10);
        window->btnSlicePreview->click();
        EXPECT_EQ(engine->blendAlpha, r.alpha);
        EXPECT_EQ(engine->sliceAlpha, r.alpha);
        EXPECT_EQ(static_cast<int>(engine->blendMode), r.percent / 10);
    }
}

// Item 0 sets neither flag, item 1 sets useNGV only and item 2 sets both.
TEST_F(RunTest, VariationGivesTheGradientFlags) {
    struct Row {
        int item;
        bool useNGV, oneMinusNGV;
    };
    const Row rows[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Row& r : rows) {
        SetRadioIndex(window->rgLGradientVariation, r.item);
        window->ReadGradientParams();
        EXPECT_EQ(engine->useNGV, r.useNGV) << r.item;
        EXPECT_EQ(engine->oneMinusNGV, r.oneMinusNGV) << r.item;
    }
}

// Every shared control is moved off its default, so each field checked below proves the kernel
// reader copied it.
TEST_F(RunTest, SharedParametersReachTheEngine) {
    window->trackC1Repeater->setValue(7);
    window->trackC1Range->SetDProperty(TMultiSlider::ipPosLeft, 12.7);
    window->trackC1Range->SetDProperty(TMultiSlider::ipPosRight, 200.2);
    window->chkC1RangeOutside->setChecked(true);
    window->chkC1RemapIntensity->setChecked(true);
    window->comboC1Interpolation->setCurrentIndex(2);
    window->trackC1BoostX->setValue(33);
    window->trackC1BoostY->setValue(44);
    window->comboC1InputImage->setCurrentIndex(3);
    window->chkC1BlendRepeat->setChecked(true);
    window->editLGradientAdd->setValue(-0.3);
    window->ReadKernelParams();
    EXPECT_EQ(engine->repeat, 7);
    EXPECT_EQ(engine->rangeMin, 12);   // the left thumb reads rounded down
    EXPECT_EQ(engine->rangeMax, 201);  // the right thumb rounded up
    EXPECT_TRUE(engine->rangeOutside);
    EXPECT_TRUE(engine->remapIntensity);
    EXPECT_EQ(engine->interpolation, 2);
    EXPECT_EQ(engine->boostX, 33.0f);
    EXPECT_EQ(engine->boostY, 44.0f);
    EXPECT_EQ(static_cast<int>(engine->intensitySource), 3);
    EXPECT_TRUE(engine->blendEachStep);
    // The kernel reader points the displacement callback at the engine's kernel method.
    EXPECT_TRUE(engine->displaceCallback ==
                TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(engine));
    EXPECT_EQ(engine->displacement, 0.0f);  // the kernel reader leaves the gradient's fields

    // A cell changed before reading both shows the gradient reader keeps the kernel, while it
    // switches the callback to the gradient method.
    Cell(0)->setText("-4");
    window->ReadKernelParams();
    window->ReadGradientParams();
    EXPECT_EQ(engine->displacement, static_cast<float>(-0.3));
    EXPECT_TRUE(engine->displaceCallback ==
                TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(engine));
    EXPECT_EQ(engine->kernel[0], -4.0f);  // and the gradient reader the kernel
}

// With both thumbs at their ends, the floor and ceiling rounding give exactly 0 and 255.
TEST_F(RunTest, RangeSliderAtItsEndsGivesTheWholeRange) {
    window->ReadKernelParams();
    EXPECT_EQ(engine->rangeMin, 0);
    EXPECT_EQ(engine->rangeMax, 255);
}

// Item 2 needs a host mask bitmap, and none is set here, so the run sets the combo back to item 0.
TEST_F(RunTest, MaskWithoutAMaskReadsBackAsInputImage) {
    window->comboC1InputImage->setCurrentIndex(2);
    Run();
    EXPECT_EQ(window->comboC1InputImage->currentIndex(), 0);
    EXPECT_EQ(window->comboC1InputImage->currentText(), "Input image");
}

TEST_F(RunTest, ChosenSourcePresentStaysChosen) {
    host.SetBitmap(hcGetMask, PatternBitmap(kWidth, kHeight, ie8g, 9));
    window->comboC1InputImage->setCurrentIndex(2);
    Run();
    EXPECT_EQ(window->comboC1InputImage->currentIndex(), 2);
}

// Both remap modes fetch, begin and end the change, reset the progress bar to 0 and hand the
// engine the host's records, with no mask and no tile.
TEST_F(RunTest, RemapRunsSendFetchBeginAndEndAndResetTheProgress) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        window->listMode->setCurrentRow(mode);
        host.ClearCalls();
        Run();
        EXPECT_EQ(host.Commands(), Then(kFetch, {21, 25}));
        EXPECT_EQ(window->progressPlug->value(), 0);
        EXPECT_EQ(engine->image, host.Record(hcGetImage));
        EXPECT_EQ(engine->source, host.Record(hcGetSource));
        EXPECT_EQ(engine->intensity, host.Record(hcGetIntensity));
        EXPECT_EQ(engine->scratchGray, host.Record(hcGetScratch));
        EXPECT_EQ(engine->mask, nullptr);
        EXPECT_EQ(engine->tile, nullptr);
    }
}

// The window's Run against the engine alone with the same parameters, on the same pictures.
TEST_F(RunTest, KernelRunChangesTheImageExactlyAsTheEngineAlone) {
    // The window runs on a rig's own host, so the engine-only run below starts from an identical
    // picture.
    RemapRig mine(kWidth, kHeight);
    window->hostCallback = mine.host.Callback();
    engine->hostCallback = mine.host.Callback();
    window->ImageChanged(mine.host.Record(hcGetImage));
    // Preset 5 writes the kernel copied below and resets boost Y and repeat to 1 before the
    // sliders set boost X to 3 and repeat to 2.
    window->comboKernels->setCurrentIndex(5);  // "Hard diagonal smudge"
    window->trackC1BoostX->setValue(3);
    window->trackC1Repeater->setValue(2);
    window->chkC1RemapIntensity->setChecked(true);
    window->trackBlend->setValue(70);
    window->comboBlend->setCurrentIndex(ielScreen);
    const auto before = mine.Snapshot(hcGetImage);
    Run();
    EXPECT_EQ(mine.host.Commands(), Then(kFetch, {21, 25}));

    RemapRig alone(kWidth, kHeight);
    const float kernel[9] = {0, -5, 10, -5, 10, -5, 10, -5, 0};
    std::copy(kernel, kernel + 9, alone.engine.kernel);
    alone.engine.boostX = 3;
    alone.engine.boostY = 1;
    alone.engine.repeat = 2;
    alone.engine.remapIntensity = true;
    // 70 percent gives 70 * 255 / 100 = 178.5, which rounds to even 178.
    alone.engine.blendAlpha = 178;
    alone.engine.blendMode = ielScreen;
    ASSERT_TRUE(alone.Run());

    // The image, its source and the intensity copy must all match pixel for pixel.
    for (int32_t image : {hcGetImage, hcGetSource, hcGetIntensity}) {
        EXPECT_TRUE(SamePixels(alone.Bitmap(image), mine.Bitmap(image))) << image;
    }
    // The run did change the image, so the matches above do not compare two untouched pictures.
    EXPECT_FALSE(SamePixels(*before, mine.Bitmap(hcGetImage)));
    window->ImageChanged(nullptr);  // the rig's records go with this test
}

// Without Show the window has no image, and showing on a host that answers null for the image
// leaves none either; in both cases Apply sends no command.
TEST_F(WindowTest, RunBeforeAnyImageSendsNothing) {
    window->btnApply->click();
    EXPECT_TRUE(host.Calls().empty());
    host.AnswerNull(hcGetImage);
    Show();
    host.ClearCalls();
    window->btnApply->click();
    EXPECT_TRUE(host.Calls().empty());
}

// A null image answer stops the run after command 1, clears the engine image and takes the host
// bitmap out of the view.
TEST_F(RunTest, HostWithoutAnImageEndsTheRunAfterItsAnswer) {
    host.AnswerNull(hcGetImage);
    Run();
    EXPECT_EQ(host.Commands(), std::vector<int32_t>{1});
    EXPECT_EQ(engine->image, nullptr);
    EXPECT_NE(window->enView->Layer(0)->Bitmap(), host.Bitmap(hcGetImage));
    // Even with the host answering again, Run fetches nothing until an ImageChanged notice
    // arrives.
    host.AnswerNull(hcGetImage, false);
    host.ClearCalls();
    Run();  // nothing until the host reports an image again
    EXPECT_TRUE(host.Calls().empty());
    window->ImageChanged(host.Record(hcGetImage));
    Run();
    EXPECT_EQ(host.Commands(), Then(kFetch, {21, 25}));
}

// A source half as wide makes the engine refuse. The run fetches but never begins a change, the
// image keeps the fixture's seed 5 pattern, and Apply is enabled again.
TEST_F(RunTest, ImagesTheEngineRefusesLeaveTheHostImageAlone) {
    host.SetBitmap(hcGetSource, std::make_unique<TIEBitmap>(kWidth / 2, kHeight, ie24RGB));
    auto before = PatternBitmap(kWidth, kHeight, ie24RGB, 5);
    Run();
    EXPECT_EQ(host.Commands(), kFetch);
    EXPECT_TRUE(SamePixels(*before, *host.Bitmap(hcGetImage)));
    EXPECT_TRUE(window->btnApply->isEnabled());
}

// Undo sends only the undo command, with both arguments 0.
TEST_F(RunTest, UndoSendsCommand22Only) {
    window->btnUndo->click();
    EXPECT_EQ(host.Calls(), (std::vector<FakeHost::Call>{{hcUndo, 0, 0}}));
}

namespace {

// A host whose own message loop runs one of the window's handlers while it answers a command.
struct LoopingHost {
    FakeHost* host;
    int32_t during;
    QPushButton* clicked;
    // The fake host records and answers the command first, then the button is clicked when the
    // command equals during, as a host pumping messages would.
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) {
        const intptr_t answer = host->Answer(command, arg1, arg2);
        if (command == during) clicked->click();
        return answer;
    }
};

}  // namespace

// A handler run from the host's loop in the middle of a run would fetch the images anew under
// the engine: it finds no image and sends nothing, and the run ends as a plain one.
TEST_F(RunTest, HandlersRunDuringARunFetchNothing) {
    // A run with no handler interfering gives the reference picture.
    RemapRig plain(kWidth, kHeight);
    const auto before = plain.Snapshot(hcGetImage);
    RunOn(plain, plain.host.Callback());
    window->ImageChanged(nullptr);  // the rigs' records go with this test
    ASSERT_FALSE(SamePixels(*before, plain.Bitmap(hcGetImage)));
    for (QPushButton* button : {window->btnApply, window->btnSlicePreview}) {
        SCOPED_TRACE(button->text().toStdString());
        RemapRig mine(kWidth, kHeight);
        // Each button is clicked while the host answers the begin-change command, in the middle of
        // the run.
        LoopingHost looping{&mine.host, hcBeginChange, button};
        RunOn(mine, THostCallback::Bind<&LoopingHost::Answer>(&looping));
        // The nested handler added no command, and the picture and engine image are those of a
        // plain run.
        EXPECT_EQ(mine.host.Commands(), Then(kFetch, {21, 25}));
        EXPECT_TRUE(SamePixels(plain.Bitmap(hcGetImage), mine.Bitmap(hcGetImage)));
        EXPECT_EQ(engine->image, mine.host.Record(hcGetImage));
        // Drops the rig's record before the rig is destroyed at the end of the iteration.
        window->ImageChanged(nullptr);
    }
}
