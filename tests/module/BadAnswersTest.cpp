// A host that answers with records that don't describe their bitmaps, or with images of the
// wrong size or pixel format: Run and Preview leave every host image as it was, nothing
// crashes, and the window runs again once the host answers properly.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/Iplimageunit.h"
#include "support/Pictures.h"
#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 36;
constexpr int kHeight = 20;

// A bad answer made on the host. The current image's record is spoiled in place, since the
// window keeps showing the bitmap it was given; the other answers become other bitmaps.
struct BadAnswer {
    const char* name;
    int intensitySource;  // the item of "Use intensity from" that makes the run read the answer
    std::function<void(FakeHost& host)> spoil;
};

// A bitmap of another size and a gray one, with records and headers of their own, kept for the
// whole program.
TIplBitmap& StrayRecord(TIEPixelFormat format) {
    static TIEBitmap colour(kWidth + 7, kHeight + 3, ie24RGB);
    static TIEBitmap gray(kWidth, kHeight, ie8g);
    static TIplBitmap* colourRecord = WrapBitmap(&colour);
    static TIplBitmap* grayRecord = WrapBitmap(&gray);
    return format == ie8g ? *grayRecord : *colourRecord;
}

std::function<void(FakeHost&)> SpoilImageRecord(void (*spoil)(TIplBitmap& record)) {
    return [spoil](FakeHost& host) { spoil(*host.Record(hcGetImage)); };
}

std::function<void(FakeHost&)> Answer(int32_t command, int width, int height,
                                      TIEPixelFormat format) {
    return
        [=](FakeHost& host) { host.SetBitmap(command, PatternBitmap(width, height, format, 77)); };
}

const BadAnswer kImageAnswers[] = {
    {"current image record over a bitmap of another size", 0,
     SpoilImageRecord([](TIplBitmap& r) { r.bitmap = StrayRecord(ie24RGB).bitmap; })},
    {"current image record with a header over a bitmap of another size", 0,
     SpoilImageRecord([](TIplBitmap& r) { r.header = StrayRecord(ie24RGB).header; })},
    {"current image record without a header", 0,
     SpoilImageRecord([](TIplBitmap& r) { r.header = nullptr; })},
    {"current image record without a bitmap", 0,
     SpoilImageRecord([](TIplBitmap& r) { r.bitmap = nullptr; })},
    {"current image record with its bits a row off", 0,
     SpoilImageRecord([](TIplBitmap& r) { r.bits += r.rowStride; })},
    {"current image in gray", 0, SpoilImageRecord([](TIplBitmap& r) { r = StrayRecord(ie8g); })},
    {"source of another size", 0, Answer(hcGetSource, kWidth - 1, kHeight, ie24RGB)},
    {"source in gray", 0, Answer(hcGetSource, kWidth, kHeight, ie8g)},
    {"source in 32 bits", 0, Answer(hcGetSource, kWidth, kHeight, ie32RGB)},
};

const BadAnswer kGrayAnswers[] = {
    {"intensity of another size", 0, Answer(hcGetIntensity, kWidth, kHeight + 1, ie8g)},
    {"intensity in colour", 0, Answer(hcGetIntensity, kWidth, kHeight, ie24RGB)},
    {"scratch of another size", 0, Answer(hcGetScratch, kWidth + 2, kHeight, ie8g)},
    {"scratch in colour", 0, Answer(hcGetScratch, kWidth, kHeight, ie24RGB)},
    {"mask of another size", 2, Answer(hcGetMask, kWidth, kHeight - 1, ie8g)},
    {"mask in colour", 2, Answer(hcGetMask, kWidth, kHeight, ie24RGB)},
    {"contour of another size", 3, Answer(hcGetContour, kWidth + 1, kHeight, ie8g)},
    {"contour in colour", 3, Answer(hcGetContour, kWidth, kHeight, ie24RGB)},
    {"background tile in colour", 1, Answer(hcGetTile, 9, 9, ie24RGB)},
};

struct Session {
    Session() : host(kWidth, kHeight) {
        GivePictures(host.images, kWidth, kHeight, 3);
        module.Execute(host, 1);
    }
    ModuleHost host;
    LoadedModule module;
};

// Presses the buttons with the bad answer in place and checks that no image changed; then
// answers properly again and checks that the same window runs.
void ExpectRefusedThenUsable(const BadAnswer& bad, int mode,
                             std::initializer_list<const char*> buttons) {
    SCOPED_TRACE(bad.name);
    Session session;
    FakeHost& host = session.host.images;
    if (mode != 0) SelectMode(mode);
    if (mode == 2) SetControl("trackSliceRandomXY", 0);
    if (mode != 2) SetControl("comboC1InputImage", bad.intensitySource);
    const TIplBitmap goodRecord = *host.Record(hcGetImage);
    bad.spoil(host);
    const auto before = Snapshot(host);
    for (const char* button : buttons) {
        host.ClearCalls();
        Press(button);
        EXPECT_EQ(host.Commands(), kFetchCommands) << button;
        EXPECT_TRUE(Unchanged(host, before)) << button;
    }

    *host.Record(hcGetImage) = goodRecord;
    GiveGoodAnswers(host, 3);
    const auto good = Snapshot(host);
    host.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.Commands(), kChangeCommands);
    EXPECT_FALSE(Unchanged(host, good));
}

TEST(BadHostAnswers, KernelRunLeavesTheImagesAlone) {
    for (const BadAnswer& bad : kImageAnswers) ExpectRefusedThenUsable(bad, 0, {"btnApply"});
    for (const BadAnswer& bad : kGrayAnswers) ExpectRefusedThenUsable(bad, 0, {"btnApply"});
}

TEST(BadHostAnswers, GradientRunLeavesTheImagesAlone) {
    for (const BadAnswer& bad : kImageAnswers) ExpectRefusedThenUsable(bad, 1, {"btnApply"});
}

TEST(BadHostAnswers, SlicePreviewAndRunLeaveTheImagesAlone) {
    for (const BadAnswer& bad : kImageAnswers) {
        ExpectRefusedThenUsable(bad, 2, {"btnSlicePreview", "btnApply"});
    }
}

}  // namespace
