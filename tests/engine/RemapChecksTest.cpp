// Host images or parameters that cannot make a run: the run refuses before it touches
// anything, with no host command, no progress and every image as it was.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <new>
#include <string>

#include "engine/Iplimageunit.h"
#include "engine/RunChecks.h"
#include "ipl/Ipl.h"
#include "support/Pictures.h"
#include "support/RecordLies.h"
#include "support/RemapRig.h"

namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 5;

struct BadCase {
    const char* name;
    Refusal refusal;
    std::function<void(RemapRig&)> spoil;  // applied after the images are fetched
};

// Replaces an image of the host, then fetches again.
void Give(RemapRig& rig, int32_t command, int width, int height, TIEPixelFormat format) {
    rig.host.SetBitmap(command, PatternBitmap(width, height, format, 77));
    rig.Fetch();
}

// A record that lies about its bitmap; static so it outlives the case that points at it.
TIplBitmap forged{};

TEST(RemapChecks, RefusesWhatCannotMakeARunAndTouchesNothing) {
    const BadCase cases[] = {
        {"no image", Refusal::noRecord, [](RemapRig& r) { r.engine.image = nullptr; }},
        {"no source", Refusal::noRecord, [](RemapRig& r) { r.engine.source = nullptr; }},
        {"no intensity", Refusal::noRecord, [](RemapRig& r) { r.engine.intensity = nullptr; }},
        {"no scratch", Refusal::noRecord, [](RemapRig& r) { r.engine.scratchGray = nullptr; }},
        {"source narrower", Refusal::imageSize,
         [](RemapRig& r) { Give(r, hcGetSource, kWidth - 1, kHeight, ie24RGB); }},
        {"source lower", Refusal::imageSize,
         [](RemapRig& r) { Give(r, hcGetSource, kWidth, kHeight - 1, ie24RGB); }},
        {"source of another format", Refusal::unprocessedFormat,
         [](RemapRig& r) { Give(r, hcGetSource, kWidth, kHeight, ie32RGB); }},
        {"intensity in colour", Refusal::pixelFormat,
         [](RemapRig& r) { Give(r, hcGetIntensity, kWidth, kHeight, ie24RGB); }},
        {"intensity of another size", Refusal::imageSize,
         [](RemapRig& r) { Give(r, hcGetIntensity, kWidth + 1, kHeight, ie8g); }},
        {"scratch of another size", Refusal::imageSize,
         [](RemapRig& r) { Give(r, hcGetScratch, kWidth, kHeight + 1, ie8g); }},
        {"mask of another size", Refusal::imageSize,
         [](RemapRig& r) {
             r.engine.intensitySource = isMask;
             Give(r, hcGetMask, kWidth, 1, ie8g);
         }},
        {"contour in colour", Refusal::pixelFormat,
         [](RemapRig& r) {
             r.engine.intensitySource = isContour;
             Give(r, hcGetContour, kWidth, kHeight, ie24RGB);
         }},
        {"tile in colour", Refusal::pixelFormat,
         [](RemapRig& r) {
             r.engine.intensitySource = isBackgroundTile;
             Give(r, hcGetTile, 4, 4, ie24RGB);
         }},
        {"empty tile", Refusal::emptyBitmap,
         [](RemapRig& r) {
             r.engine.intensitySource = isBackgroundTile;
             Give(r, hcGetTile, 0, 0, ie8g);
         }},
        {"gray picture, gray of the source needed", Refusal::pixelFormat,
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
         }},
        {"gray picture, missing mask falls back to the gray of the source", Refusal::pixelFormat,
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
             r.engine.intensitySource = isMask;
         }},
        {"gray picture with a mask for the intensity", Refusal::pixelFormat,
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie8g);
             Give(r, hcGetSource, kWidth, kHeight, ie8g);
             r.engine.intensitySource = isMask;
             r.GiveGray(hcGetMask, kWidth, kHeight, 3);
             r.Fetch();
         }},
        {"float picture with a contour for the intensity", Refusal::pixelFormat,
         [](RemapRig& r) {
             Give(r, hcGetImage, kWidth, kHeight, ie32f);
             Give(r, hcGetSource, kWidth, kHeight, ie32f);
             r.engine.intensitySource = isContour;
         }},
        {"source is the image", Refusal::sharedMemory,
         [](RemapRig& r) { r.engine.source = r.engine.image; }},
        {"scratch is the intensity", Refusal::sharedMemory,
         [](RemapRig& r) { r.engine.scratchGray = r.engine.intensity; }},
        {"record without a header", Refusal::noRecord,
         [](RemapRig& r) {
             forged = *r.engine.scratchGray;
             forged.header = nullptr;
             r.engine.scratchGray = &forged;
         }},
        {"record whose header is another image's", Refusal::headerData,
         [](RemapRig& r) {
             forged = *r.engine.source;
             forged.header = r.engine.image->header;
             r.engine.source = &forged;
         }},
        {"intensity record with a wrong row stride", Refusal::recordBits,
         [](RemapRig& r) {
             forged = *r.engine.intensity;
             forged.rowStride = kWidth;
             r.engine.intensity = &forged;
         }},
        {"repeat 0", Refusal::repeat, [](RemapRig& r) { r.engine.repeat = 0; }},
        {"negative repeat", Refusal::repeat, [](RemapRig& r) { r.engine.repeat = -2; }},
        {"rows times steps beyond 32 bits", Refusal::repeat,
         [](RemapRig& r) { r.engine.repeat = INT32_MAX / 2; }},
        {"no displacement function", Refusal::noDisplacement,
         [](RemapRig& r) { r.engine.displaceCallback = {}; }},
        {"blend mode beyond the table", Refusal::blendMode,
         [](RemapRig& r) {
             r.engine.blendAlpha = 128;
             r.engine.blendMode = static_cast<TIERenderOperation>(44);
         }},
    };
    const int32_t images[] = {hcGetImage, hcGetSource,  hcGetIntensity, hcGetScratch,
                              hcGetMask,  hcGetContour, hcGetTile};
    for (const BadCase& c : cases) {
        RemapRig rig(kWidth, kHeight);
        rig.GiveGray(hcGetContour, kWidth, kHeight, 5);
        rig.Fetch();
        c.spoil(rig);
        std::vector<std::unique_ptr<TIEBitmap>> before;
        for (int32_t command : images) {
            before.push_back(rig.host.Bitmap(command) ? rig.Snapshot(command) : nullptr);
        }
        const int32_t chosenSource = rig.engine.intensitySource;

        EXPECT_EQ(RemapRefusal(rig.engine), c.refusal) << c.name;
        EXPECT_FALSE(rig.engine.RunRemap()) << c.name;
        EXPECT_TRUE(rig.host.Calls().empty()) << c.name;
        EXPECT_TRUE(rig.progress.empty()) << c.name;
        EXPECT_EQ(rig.engine.intensitySource, chosenSource) << c.name;
        EXPECT_EQ(rig.engine.xMap, nullptr) << c.name;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == nullptr) continue;
            EXPECT_TRUE(SamePixels(*before[i], rig.Bitmap(images[i])))
                << c.name << ": image " << images[i];
        }
    }
}

// The library remaps pictures below 32767 pixels a side: a wider one is refused rather than
// reported done with nothing remapped.
TEST(RemapChecks, PicturesTheLibraryCannotRemapAreRefused) {
    RemapRig widest(IPL_REMAP_MAX_SIZE - 1, 1);
    EXPECT_TRUE(widest.Run());
    RemapRig tooWide(IPL_REMAP_MAX_SIZE, 1);
    EXPECT_FALSE(tooWide.Run());
    EXPECT_TRUE(tooWide.host.Calls().empty());
    RemapRig tooHigh(1, IPL_REMAP_MAX_SIZE);
    EXPECT_FALSE(tooHigh.Run());
}

// The bytes of every image the host holds, alpha channels included.
std::vector<std::vector<uint8_t>> HostBytes(RemapRig& rig) {
    std::vector<std::vector<uint8_t>> bytes;
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        bytes.push_back(ImageBytes(rig.host.Bitmap(command)));
    }
    return bytes;
}

// A refused run sends nothing, reports nothing and leaves every byte of every image.
void ExpectRefusedUntouched(RemapRig& rig, Refusal refusal, const std::string& name) {
    const auto before = HostBytes(rig);
    const TIntensitySource chosenSource = rig.engine.intensitySource;
    EXPECT_EQ(RemapRefusal(rig.engine), refusal) << name;
    EXPECT_FALSE(rig.engine.RunRemap()) << name;
    EXPECT_TRUE(rig.host.Calls().empty()) << name;
    EXPECT_TRUE(rig.progress.empty()) << name;
    EXPECT_EQ(rig.engine.intensitySource, chosenSource) << name;
    EXPECT_TRUE(HostBytes(rig) == before) << name;
}

// Each record the run uses, in turn lying about its bitmap: the run refuses by the lie's rule.
// The mask and the contour are read when they are the chosen intensity source.
TEST(RemapChecks, LyingRecordsInEveryRoleAreRefusedByTheirRule) {
    const struct {
        const char* role;
        int32_t command;
        TIEPixelFormat format;
        TIntensitySource intensitySource;
    } roles[] = {
        {"image", hcGetImage, ie24RGB, isInputImage},
        {"source", hcGetSource, ie24RGB, isInputImage},
        {"intensity", hcGetIntensity, ie8g, isInputImage},
        {"scratch", hcGetScratch, ie8g, isInputImage},
        {"mask", hcGetMask, ie8g, isMask},
        {"contour", hcGetContour, ie8g, isContour},
    };
    for (const auto& role : roles) {
        for (const RecordLie& lie : RecordLies(role.format)) {
            RemapRig rig(kWidth, kHeight);
            rig.GiveGray(hcGetMask, kWidth, kHeight, 4);
            rig.GiveGray(hcGetContour, kWidth, kHeight, 5);
            rig.Fetch();
            rig.engine.intensitySource = role.intensitySource;
            rig.engine.remapIntensity = true;
            rig.engine.repeat = 2;
            rig.engine.blendAlpha = 100;
            ForgedRecord forged(*rig.host.Record(role.command));
            lie.tell(forged);
            TIplBitmap** field[] = {nullptr,
                                    &rig.engine.image,
                                    &rig.engine.source,
                                    &rig.engine.intensity,
                                    &rig.engine.scratchGray,
                                    &rig.engine.mask,
                                    &rig.engine.contour};
            *field[role.command] = &forged.record;
            ExpectRefusedUntouched(rig, lie.refusal, std::string(role.role) + ": " + lie.name);
        }
    }
}

// The mask, contour and tile are only read; one that lies in the memory of an image the run
// writes would be written through it. What the run does not read may be anything.
TEST(RemapChecks, ReadOnlyImagesInTheMemoryOfAWrittenImage) {
    const struct {
        const char* name;
        TIntensitySource intensitySource;
        bool refused;
        void (*share)(RemapRig&);
    } cases[] = {
        {"mask is the intensity", isMask, true,
         [](RemapRig& r) { r.engine.mask = r.engine.intensity; }},
        {"mask is the scratch image", isMask, true,
         [](RemapRig& r) { r.engine.mask = r.engine.scratchGray; }},
        {"contour is the intensity", isContour, true,
         [](RemapRig& r) { r.engine.contour = r.engine.intensity; }},
        {"contour is the scratch image", isContour, true,
         [](RemapRig& r) { r.engine.contour = r.engine.scratchGray; }},
        {"tile is the intensity's bitmap", isBackgroundTile, true,
         [](RemapRig& r) { r.engine.tile = r.engine.intensity->bitmap; }},
        {"tile is the scratch image's bitmap", isBackgroundTile, true,
         [](RemapRig& r) { r.engine.tile = r.engine.scratchGray->bitmap; }},
        {"tile is the source's alpha channel", isBackgroundTile, true,
         [](RemapRig& r) { r.engine.tile = r.Bitmap(hcGetSource).AlphaChannel(); }},
        {"mask is the intensity, contour chosen", isContour, false,
         [](RemapRig& r) { r.engine.mask = r.engine.intensity; }},
        {"mask and contour one image", isMask, false,
         [](RemapRig& r) { r.engine.contour = r.engine.mask; }},
    };
    for (const auto& c : cases) {
        RemapRig rig(kWidth, kHeight);
        rig.GiveGray(hcGetMask, kWidth, kHeight, 4);
        rig.GiveGray(hcGetContour, kWidth, kHeight, 5);
        rig.GiveGray(hcGetTile, 3, 2, 6);
        rig.Fetch();
        rig.engine.intensitySource = c.intensitySource;
        rig.engine.remapIntensity = true;
        c.share(rig);
        if (c.refused) {
            ExpectRefusedUntouched(rig, Refusal::sharedMemory, c.name);
        } else {
            EXPECT_TRUE(rig.engine.RunRemap()) << c.name;
        }
    }
}

// An intensity or scratch record laid over the alpha channel of the current image or the
// source: the run would write the alpha channel that its blend weighs by.
TEST(RemapChecks, WrittenImagesInAnotherImagesAlphaChannel) {
    for (int32_t owner : {hcGetImage, hcGetSource}) {
        for (int32_t role : {hcGetIntensity, hcGetScratch}) {
            RemapRig rig(kWidth, kHeight);
            rig.Fetch();
            TIplBitmap* overAlpha = WrapBitmap(rig.Bitmap(owner).AlphaChannel());
            (role == hcGetIntensity ? rig.engine.intensity : rig.engine.scratchGray) = overAlpha;
            ExpectRefusedUntouched(
                rig, Refusal::sharedMemory,
                "owner " + std::to_string(owner) + ", role " + std::to_string(role));
            FreeWrapper(overAlpha, false);
        }
    }
}

// The window offers 1 to 20 steps; far more would be work nobody can want (2^31 - 1 steps on a
// 1 x 1 picture ran for minutes).
TEST(RemapChecks, StepsBoundedAboveWhatTheWindowOffers) {
    const struct {
        int32_t repeat;
        bool accepted;
    } cases[] = {{1, true}, {kMaxRepeat, true}, {kMaxRepeat + 1, false}, {INT32_MAX, false}};
    for (const auto& c : cases) {
        RemapRig rig(1, 1);
        rig.Fetch();
        rig.engine.repeat = c.repeat;
        rig.engine.remapIntensity = true;
        if (c.accepted) {
            EXPECT_TRUE(rig.engine.RunRemap()) << c.repeat;
            EXPECT_EQ(rig.progress.size(), static_cast<size_t>(c.repeat) + 1) << c.repeat;
        } else {
            ExpectRefusedUntouched(rig, Refusal::repeat, std::to_string(c.repeat));
        }
    }
}

// A blendAlpha below 0 blends as 0 does: the source at full strength. Near the 32-bit minimum,
// 255 - blendAlpha used to overflow.
TEST(RemapChecks, BlendAlphaBelowZeroBlendsAsZero) {
    for (bool eachStep : {false, true}) {
        for (int32_t blendAlpha : {-1, INT32_MIN + 1, INT32_MIN}) {
            RemapRig expected(kWidth, kHeight), rig(kWidth, kHeight);
            for (RemapRig* r : {&expected, &rig}) {
                r->engine.blendEachStep = eachStep;
                r->engine.repeat = 2;
            }
            expected.engine.blendAlpha = 0;
            rig.engine.blendAlpha = blendAlpha;
            ASSERT_TRUE(expected.Run());
            ASSERT_TRUE(rig.Run()) << blendAlpha;
            EXPECT_TRUE(SamePixels(rig.Bitmap(hcGetImage), expected.Bitmap(hcGetImage)))
                << blendAlpha << (eachStep ? " each step" : " at the end");
        }
    }
}

// Progress that fails on its second report, as a display running out of memory would.
struct FailingProgress {
    void OnProgress(int32_t done, int32_t total) {
        if (done == 2) throw std::bad_alloc();
        reports.emplace_back(done, total);
    }
    std::vector<std::pair<int32_t, int32_t>> reports;
};

// An exception in mid-run ends the run with false and lets nothing out; its buffers are freed
// (the sanitizer build checks the saved source) and the host's change is closed.
TEST(RemapChecks, AnExceptionInMidRunEndsItClosed) {
    for (bool perPixel : {false, true}) {
        RemapRig rig(kWidth, kHeight);
        rig.UseDisplacement(false, perPixel);
        rig.engine.repeat = 2;
        FailingProgress progress;
        rig.engine.progressCallback = TProgressEvent::Bind<&FailingProgress::OnProgress>(&progress);
        EXPECT_FALSE(rig.Run());
        EXPECT_EQ(rig.host.Commands(), (std::vector<int32_t>{hcBeginChange, hcEndChange}));
        const std::vector<std::pair<int32_t, int32_t>> reports = {{1, 2 * kHeight}, {0, 0}};
        EXPECT_EQ(progress.reports, reports);
        EXPECT_EQ(rig.engine.xMap, nullptr);
        EXPECT_EQ(rig.engine.yMap, nullptr);
    }
}

}  // namespace
