// The remap run with random parameters and random, lying and aliased records.
// Oracles: the run goes ahead exactly when its checks find nothing to refuse; a refused run
// sends nothing, reports nothing and leaves every byte of every image; an accepted one sends
// 21, one progress report a row and step, (0, 0) and 25 and leaves the image it only reads;
// honest records with parameters the window can give are accepted, and the engine's own
// row-wise maps give the same bytes as its functions called pixel by pixel.
#include <memory>
#include <vector>

#include "engine/Iplimageunit.h"
#include "engine/RunChecks.h"
#include "engine/Tesselate.h"
#include "fuzz/FuzzSupport.h"
#include "support/FakeHost.h"
#include "support/RecordLies.h"

namespace {

constexpr int32_t kImages[] = {hcGetImage, hcGetSource,  hcGetIntensity, hcGetScratch,
                               hcGetMask,  hcGetContour, hcGetTile};

// The engine's displacement functions, called through a method pointer that is not the
// engine's: the run then calls them for every pixel instead of computing whole rows.
struct PerPixel {
    TTesselate* engine;
    bool gradient;
    void Displace(uint8_t* bits, int32_t x, int32_t y) {
        if (gradient) {
            engine->GradientDisplacement(bits, x, y);
        } else {
            engine->KernelDisplacement(bits, x, y);
        }
    }
};

// One decoded input: the host's images, the engine's settings, and whether both are what an
// honest host and the window could give.
struct Setup {
    Setup(FuzzedDataProvider& in, int w, int h) : host(w, h), width(w), height(h) {
        for (int32_t command : {hcGetImage, hcGetSource, hcGetIntensity, hcGetScratch}) {
            FillBytes(in, *host.Bitmap(command));
        }
    }

    // A gray image of the picture's size, or now and then of another size or format.
    void GiveGray(FuzzedDataProvider& in, int32_t command) {
        if (!in.ConsumeBool()) return;
        int w = width, h = height;
        TIEPixelFormat format = ie8g;
        if (in.ConsumeIntegralInRange(0, 7) == 0) {
            w = in.ConsumeIntegralInRange(0, 13);
            h = in.ConsumeIntegralInRange(0, 13);
            format = in.PickValueInArray({ie8g, ie24RGB, ie1g, ie32f, ie16g});
            honest = honest && w == width && h == height && format == ie8g;
        }
        host.SetBitmap(command, std::make_unique<TIEBitmap>(w, h, format));
        FillBytes(in, *host.Bitmap(command));
    }

    void GiveTile(FuzzedDataProvider& in) {
        if (!in.ConsumeBool()) return;
        const int w = in.ConsumeIntegralInRange(0, 14);
        const int h = in.ConsumeIntegralInRange(0, 14);
        const TIEPixelFormat format = in.ConsumeIntegralInRange(0, 7) == 0 ? ie24RGB : ie8g;
        honest = honest && w > 0 && h > 0 && format == ie8g;
        host.SetBitmap(hcGetTile, std::make_unique<TIEBitmap>(w, h, format));
        FillBytes(in, *host.Bitmap(hcGetTile));
    }

    TIplBitmap** Field(TTesselate& e, int32_t command) {
        TIplBitmap** fields[] = {nullptr,        &e.image, &e.source, &e.intensity,
                                 &e.scratchGray, &e.mask,  &e.contour};
        return fields[command];
    }

    // A record that lies about its bitmap in place of the host's.
    void Lie(FuzzedDataProvider& in, TTesselate& e) {
        TIplBitmap** field = Field(e, in.ConsumeIntegralInRange(1, 6));
        if (*field == nullptr || (*field)->header == nullptr || (*field)->bitmap == nullptr) return;
        const TIEBitmap* bitmap = (*field)->bitmap;
        const auto lies =
            RecordLies(bitmap != nullptr && bitmap->PixelFormat() == ie24RGB ? ie24RGB : ie8g);
        const RecordLie& lie = lies[in.ConsumeIntegralInRange<size_t>(0, lies.size() - 1)];
        forgeries.push_back(std::make_unique<ForgedRecord>(**field));
        lie.tell(*forgeries.back());
        *field = &forgeries.back()->record;
        honest = false;
    }

    // Images that share memory (the last kind is honest: two read-only images).
    void Alias(FuzzedDataProvider& in, TTesselate& e) {
        const int kind = in.ConsumeIntegralInRange(0, 12);
        honest = honest && kind == 12;
        switch (kind) {
        case 0: e.mask = e.intensity; break;
        case 1: e.mask = e.scratchGray; break;
        case 2: e.contour = e.intensity; break;
        case 3: e.contour = e.scratchGray; break;
        case 4: e.tile = e.intensity->bitmap; break;
        case 5: e.tile = e.scratchGray->bitmap; break;
        case 6: e.source = e.image; break;
        case 7: e.scratchGray = e.intensity; break;
        case 8:
            overAlpha.reset(WrapBitmap(e.source->bitmap->AlphaChannel()));
            (in.ConsumeBool() ? e.intensity : e.scratchGray) = overAlpha.get();
            break;
        case 9: e.tile = e.image->bitmap->AlphaChannel(); break;
        case 10: e.image = e.source; break;
        case 11: *Field(e, in.ConsumeIntegralInRange(1, 4)) = nullptr; break;
        default: e.contour = e.mask; break;
        }
    }

    std::vector<std::vector<uint8_t>> Bytes() const {
        std::vector<std::vector<uint8_t>> bytes;
        for (int32_t command : kImages) bytes.push_back(ImageBytes(host.Bitmap(command)));
        return bytes;
    }

    struct Unwrap {
        void operator()(TIplBitmap* record) const { FreeWrapper(record, false); }
    };

    FakeHost host;
    int width, height;
    bool honest = true;
    std::vector<std::unique_ptr<ForgedRecord>> forgeries;
    std::unique_ptr<TIplBitmap, Unwrap> overAlpha;
};

// A float parameter, noting when it leaves the window's range.
float Param(FuzzedDataProvider& in, float lo, float hi, bool& inWindow) {
    const float v = WildFloat(in, lo, hi);
    inWindow = inWindow && v >= lo && v <= hi;
    return v;
}

// The image a run reads its intensity from and never writes: the chosen tile, mask or contour.
const TIEBitmap* ReadOnlyImage(const TTesselate& e) {
    if (e.intensitySource == isBackgroundTile) return e.tile;
    const TIplBitmap* record = e.intensitySource == isMask      ? e.mask
                               : e.intensitySource == isContour ? e.contour
                                                                : nullptr;
    return record != nullptr ? record->bitmap : nullptr;
}

struct Outcome {
    bool comparable = false;  // honest, the window's parameters, the engine's own function
    std::vector<std::vector<uint8_t>> bytes;
};

Outcome RunInput(const uint8_t* data, size_t size, bool perPixel) {
    FuzzedDataProvider in(data, size);
    Setup setup(in, in.ConsumeIntegralInRange(1, 12), in.ConsumeIntegralInRange(1, 12));
    FakeHost& host = setup.host;
    setup.GiveGray(in, hcGetMask);
    setup.GiveGray(in, hcGetContour);
    setup.GiveTile(in);
    for (int32_t command : {hcGetImage, hcGetSource}) {
        if (in.ConsumeIntegralInRange(0, 3) == 0)
            FillBytes(in, *host.Bitmap(command)->AlphaChannel());
    }

    SentLog log;
    TTesselate e(log.HostCallback(), log.ProgressCallback());
    host.Fetch(e);

    bool window = true;
    for (float& k : e.kernel) k = Param(in, -100.0f, 100.0f, window);
    e.boostX = Param(in, 1.0f, 200.0f, window);
    e.boostY = Param(in, 1.0f, 200.0f, window);
    e.displacement = Param(in, -0.99999f, 0.99999f, window);
    e.rangeMin = in.ConsumeIntegral<uint8_t>();
    e.rangeMax = in.ConsumeIntegral<uint8_t>();
    e.useNGV = in.ConsumeBool();
    e.oneMinusNGV = in.ConsumeBool();
    e.rangeOutside = in.ConsumeBool();
    e.remapIntensity = in.ConsumeBool();
    e.blendEachStep = in.ConsumeBool();
    e.interpolation = Wild<int32_t>(in, 0, 2);
    const int32_t source = Wild<int32_t>(in, 0, 3);
    e.intensitySource = static_cast<TIntensitySource>(source);
    e.repeat = Wild<int32_t>(in, 1, 4);
    e.blendAlpha = Wild<int32_t>(in, 0, 255);
    e.blendMode = static_cast<TIERenderOperation>(Wild<uint8_t>(in, 0, kRenderOperationCount - 1));
    window = window && source >= 0 && source <= 3 && e.repeat >= 1 && e.repeat <= 20 &&
             e.blendAlpha >= 0 && e.blendAlpha <= 255 && e.blendMode < kRenderOperationCount;

    const int displace = in.ConsumeIntegralInRange(0, 8);
    PerPixel wrapper{&e, displace % 2 == 1};
    if (displace == 0) {
        window = false;  // no displacement function
    } else if (perPixel || displace > 2) {
        e.displaceCallback = TDisplaceEvent::Bind<&PerPixel::Displace>(&wrapper);
    } else if (displace == 1) {
        e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e);
    } else {
        e.displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&e);
    }

    // Images in one another's memory, then up to three lies (an exhausted input reads as zeros:
    // the loop must end by count).
    if (in.ConsumeIntegralInRange(0, 4) == 0) setup.Alias(in, e);
    for (int lie = 0; lie < 3 && in.ConsumeIntegralInRange(0, 3) == 0; ++lie) setup.Lie(in, e);

    const Refusal refusal = RemapRefusal(e);
    const auto before = setup.Bytes();
    const TIEBitmap* readOnly = ReadOnlyImage(e);
    const auto readOnlyBefore = ImageBytes(readOnly);
    const TIntensitySource chosen = e.intensitySource;
    const bool ran = e.RunRemap();

    FUZZ_CHECK(ran == (refusal == Refusal::none));
    if (!ran) {
        FUZZ_CHECK(log.entries.empty());
        FUZZ_CHECK(setup.Bytes() == before);
        FUZZ_CHECK(e.intensitySource == chosen);
        FUZZ_CHECK(e.xMap == nullptr && e.yMap == nullptr);
    } else {
        FUZZ_CHECK(log.IsRun(hcBeginChange, setup.height * e.repeat, hcEndChange));
        // The image the intensity was read from is as it was.
        FUZZ_CHECK(ImageBytes(readOnly) == readOnlyBefore);
    }
    if (setup.honest && window) FUZZ_CHECK(ran);
    return {setup.honest && window && ran && displace <= 2, setup.Bytes()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Outcome rows = RunInput(data, size, false);
    if (rows.comparable) FUZZ_CHECK(RunInput(data, size, true).bytes == rows.bytes);
    return 0;
}
