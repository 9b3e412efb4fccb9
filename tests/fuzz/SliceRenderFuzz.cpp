// The slice renderer with random settings and random, lying and aliased records and targets.
// Oracles: it renders exactly when its checks find nothing to refuse; a refused render reports
// nothing and leaves every byte of every image, the target's included; an accepted one reports
// every tile in order then (0, 0), sends the host nothing, leaves the current image, gives a
// colour target of the picture's size and copies the picture into the source; honest records
// with settings the window can give are accepted, and the same seed draws the same target.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/RunChecks.h"
#include "engine/Tesselate.h"
#include "fuzz/FuzzSupport.h"
#include "support/FakeHost.h"
#include "support/RecordLies.h"

namespace {

struct Outcome {
    bool comparable = false;  // honest and the window's settings
    std::vector<uint8_t> target;
};

Outcome RenderInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int w = in.ConsumeIntegralInRange(1, 24);
    const int h = in.ConsumeIntegralInRange(1, 24);
    FakeHost host(w, h);
    FillBytes(in, *host.Bitmap(hcGetImage));
    FillBytes(in, *host.Bitmap(hcGetSource));
    for (int32_t command : {hcGetImage, hcGetSource}) {
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            FillBytes(in, *host.Bitmap(command)->AlphaChannel());
        }
    }
    TIEBitmap target(in.ConsumeIntegralInRange(0, 9), in.ConsumeIntegralInRange(0, 9),
                     in.PickValueInArray({ie24RGB, ie8g, ie32f, ie1g}));
    FillBytes(in, target);

    SentLog log;
    TTesselate e(log.HostCallback(), log.ProgressCallback());
    e.image = host.Record(hcGetImage);
    e.source = host.Record(hcGetSource);
    // The grid as the window cuts it, or any.
    e.tilesX = Wild<int32_t>(in, std::min(w, 2), std::min(w, 999));
    e.tilesY = Wild<int32_t>(in, std::min(h, 2), std::min(h, 999));
    const bool cutByWindow = in.ConsumeIntegralInRange(0, 7) != 0;
    e.tileW = cutByWindow && e.tilesX > 0 ? w / e.tilesX : Wild<int32_t>(in, 0, w);
    e.tileH = cutByWindow && e.tilesY > 0 ? h / e.tilesY : Wild<int32_t>(in, 0, h);
    e.gap = Wild<int32_t>(in, -40, 40);
    e.randomXY = Wild<int32_t>(in, 0, 20);
    e.resize = in.ConsumeBool();
    e.resizeRandom = in.ConsumeBool();
    e.resizeLeftPct = Wild<int32_t>(in, -100, 100);
    e.resizeCenterPct = Wild<int32_t>(in, -100, 100);
    e.resizeRightPct = Wild<int32_t>(in, -100, 100);
    e.sliceAlpha = Wild<int32_t>(in, 0, 255);
    e.sliceResample = static_cast<TResampleFilter>(Wild<uint8_t>(in, 0, kResampleFilterCount - 1));
    e.sliceBlend = static_cast<TIERenderOperation>(Wild<uint8_t>(in, 0, kRenderOperationCount - 1));
    e.fillGaps = in.ConsumeBool();
    e.fillColor = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    e.drawBorder = in.ConsumeBool();
    e.borderColor = in.ConsumeIntegral<uint32_t>() & 0xFFFFFF;
    e.penSize = Wild<int32_t>(in, 1, 20);
    e.blendAlpha = Wild<int32_t>(in, 0, 255);
    e.blendMode = static_cast<TIERenderOperation>(Wild<uint8_t>(in, 0, kRenderOperationCount - 1));
    auto within = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
    const bool window =
        within(e.tilesX, 2, std::min(w, 999)) && within(e.tilesY, 2, std::min(h, 999)) &&
        e.tileW == w / e.tilesX && e.tileH == h / e.tilesY && within(e.gap, -40, 40) &&
        within(e.randomXY, 0, 20) && within(e.resizeLeftPct, -100, 100) &&
        within(e.resizeCenterPct, -100, 100) && within(e.resizeRightPct, -100, 100) &&
        within(e.sliceAlpha, 0, 255) && e.sliceResample < kResampleFilterCount &&
        e.sliceBlend < kRenderOperationCount && within(e.penSize, 1, 20) &&
        within(e.blendAlpha, 0, 255) && e.blendMode < kRenderOperationCount;

    // Lies, and images in one another's memory.
    bool honest = true;
    std::vector<std::unique_ptr<ForgedRecord>> forgeries;
    // Up to three lies (an exhausted input reads as zeros: the loop must end by count).
    for (int count = 0; count < 3 && in.ConsumeIntegralInRange(0, 3) == 0; ++count) {
        TIplBitmap*& field = in.ConsumeBool() ? e.image : e.source;
        const auto lies = RecordLies(ie24RGB);
        const RecordLie& lie = lies[in.ConsumeIntegralInRange<size_t>(0, lies.size() - 1)];
        if (field->header == nullptr || field->bitmap == nullptr) continue;
        forgeries.push_back(std::make_unique<ForgedRecord>(*field));
        lie.tell(*forgeries.back());
        field = &forgeries.back()->record;
        honest = false;
    }
    TIEBitmap* into = &target;
    switch (in.ConsumeIntegralInRange(0, 12)) {
    case 0: into = host.Bitmap(hcGetImage); break;
    case 1: into = host.Bitmap(hcGetSource); break;
    case 2: into = host.Bitmap(hcGetImage)->AlphaChannel(); break;
    case 3: into = host.Bitmap(hcGetSource)->AlphaChannel(); break;
    case 4: e.source = e.image; break;
    case 5: (in.ConsumeBool() ? e.image : e.source) = nullptr; break;
    default: break;
    }
    honest = honest && into == &target && e.source != e.image && e.image != nullptr &&
             e.source != nullptr;

    const Refusal refusal = SliceRefusal(e, *into);
    auto bytes = [&] {
        return std::vector<std::vector<uint8_t>>{ImageBytes(host.Bitmap(hcGetImage)),
                                                 ImageBytes(host.Bitmap(hcGetSource)),
                                                 ImageBytes(&target)};
    };
    const auto before = bytes();
    const uint32_t seed = in.ConsumeIntegral<uint32_t>();
    RandomSeed(seed);
    const bool rendered = e.RenderSlices(*into);

    FUZZ_CHECK(rendered == (refusal == Refusal::none));
    if (!rendered) {
        FUZZ_CHECK(log.entries.empty());
        FUZZ_CHECK(bytes() == before);
    } else {
        FUZZ_CHECK(log.IsRun(0, e.tilesX * e.tilesY, 0));
        const auto after = bytes();
        FUZZ_CHECK(after[0] == before[0]);
        const TIEBitmap& picture = *host.Bitmap(hcGetImage);
        FUZZ_CHECK(into->Width() == w && into->Height() == h && into->PixelFormat() == ie24RGB);
        for (int row = 0; row < h; ++row) {
            const uint8_t* from = picture.ScanLine(row);
            FUZZ_CHECK(std::equal(from, from + 3 * w, host.Bitmap(hcGetSource)->ScanLine(row)));
        }
    }
    if (honest && window) FUZZ_CHECK(rendered);
    return {honest && window && rendered, ImageBytes(&target)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Outcome first = RenderInput(data, size);
    if (first.comparable) FUZZ_CHECK(RenderInput(data, size).target == first.target);
    return 0;
}
