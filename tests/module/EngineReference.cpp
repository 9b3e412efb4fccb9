#include "tests/module/EngineReference.h"

#include "engine/Tesselate.h"
#include "support/Pictures.h"

void GivePictures(FakeHost& host, int width, int height, unsigned seed) {
    host.SetBitmap(hcGetImage, PatternBitmap(width, height, ie24RGB, seed));
    GiveGoodAnswers(host, seed);
}

void GiveGoodAnswers(FakeHost& host, unsigned seed) {
    const int width = host.Bitmap(hcGetImage)->Width();
    const int height = host.Bitmap(hcGetImage)->Height();
    host.SetBitmap(hcGetSource, PatternBitmap(width, height, ie24RGB, seed + 1));
    host.SetBitmap(hcGetIntensity, PatternBitmap(width, height, ie8g, seed + 2));
    host.SetBitmap(hcGetScratch, PatternBitmap(width, height, ie8g, seed + 3));
    for (const int32_t command : {hcGetMask, hcGetContour, hcGetTile}) {
        host.SetBitmap(command, nullptr);
    }
}

bool SameImages(const FakeHost& a, const FakeHost& b) {
    for (int32_t command = hcGetImage; command <= hcGetScratch; ++command) {
        if (!SamePixels(*a.Bitmap(command), *b.Bitmap(command))) return false;
    }
    return true;
}

std::array<std::unique_ptr<TIEBitmap>, 8> Snapshot(const FakeHost& host) {
    std::array<std::unique_ptr<TIEBitmap>, 8> copies;
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        const TIEBitmap* bitmap = host.Bitmap(command);
        if (bitmap == nullptr) continue;
        copies[command] =
            std::make_unique<TIEBitmap>(bitmap->Width(), bitmap->Height(), bitmap->PixelFormat());
        CopyPixels(*bitmap, *copies[command]);
    }
    return copies;
}

bool Unchanged(const FakeHost& host, const std::array<std::unique_ptr<TIEBitmap>, 8>& before) {
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        const TIEBitmap* bitmap = host.Bitmap(command);
        if ((bitmap == nullptr) != (before[command] == nullptr)) return false;
        if (bitmap != nullptr && !SamePixels(*bitmap, *before[command])) return false;
    }
    return true;
}

namespace {

// The engine over the host's images as the window's fetch leaves it.
struct FetchedEngine {
    explicit FetchedEngine(FakeHost& host) : engine(host.Callback(), {}) {
        engine.image = host.Record(hcGetImage);
        engine.source = host.Record(hcGetSource);
        engine.intensity = host.Record(hcGetIntensity);
        engine.scratchGray = host.Record(hcGetScratch);
        engine.mask = host.Record(hcGetMask);
        engine.contour = host.Record(hcGetContour);
        engine.tile = host.Bitmap(hcGetTile);
    }
    TTesselate engine;
};

}  // namespace

bool RunRemapAlone(FakeHost& host, const RemapSettings& s) {
    FetchedEngine fetched(host);
    TTesselate& e = fetched.engine;
    e.displaceCallback = s.gradient ? TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&e)
                                    : TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&e);
    std::copy(s.kernel.begin(), s.kernel.end(), e.kernel);
    e.displacement = s.displacement;
    e.useNGV = s.useNGV;
    e.oneMinusNGV = s.oneMinusNGV;
    e.repeat = s.repeat;
    e.rangeMin = 0;
    e.rangeMax = 255;
    e.boostX = s.boostX;
    e.boostY = s.boostY;
    e.interpolation = s.interpolation;
    e.remapIntensity = s.remapIntensity;
    e.blendEachStep = s.blendEachStep;
    e.intensitySource = s.intensitySource;
    e.blendAlpha = s.blendAlpha;
    e.blendMode = s.blendMode;
    return e.RunRemap();
}

bool CommitSlicesAlone(FakeHost& host, const SliceSettings& s) {
    FetchedEngine fetched(host);
    TTesselate& e = fetched.engine;
    const TIEBitmap& picture = *host.Bitmap(hcGetImage);
    e.tilesX = s.tilesX;
    e.tilesY = s.tilesY;
    e.tileW = static_cast<int32_t>(static_cast<double>(picture.Width()) / s.tilesX);
    e.tileH = static_cast<int32_t>(static_cast<double>(picture.Height()) / s.tilesY);
    e.gap = s.gap;
    e.randomXY = s.randomXY;
    e.sliceResample = s.resample;
    e.sliceBlend = s.blend;
    e.sliceAlpha = s.sliceAlpha;
    e.fillGaps = s.fillGaps;
    e.fillColor = s.fillColor;
    e.drawBorder = s.drawBorder;
    e.borderColor = s.borderColor;
    e.penSize = s.penSize;
    e.resize = false;
    e.resizeLeftPct = -100;
    e.resizeCenterPct = 0;
    e.resizeRightPct = 100;
    e.blendAlpha = s.blendAlpha;
    e.blendMode = s.blendMode;
    TIEBitmap rendered;
    if (!e.RenderSlices(rendered)) return false;
    rendered.DrawToTIEBitmap(*host.Bitmap(hcGetImage), 0, 0);
    return true;
}
