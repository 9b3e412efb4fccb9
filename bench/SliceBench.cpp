// The grid slice effect on a 6000 x 4000 picture, by tile count and resample filter, beside a
// plain copy of the whole picture and the full-picture blend the renderer ends with.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Random.h"
#include "engine/Tesselate.h"
#include "support/FakeHost.h"
#include "support/Pictures.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// The coffee photograph enlarged to 6000 x 4000, made once.
const TIEBitmap& BigPicture() {
    static const std::unique_ptr<TIEBitmap> picture = [] {
        auto big = std::make_unique<TIEBitmap>(kW, kH, ie24RGB);
        const auto coffee = LoadSample("coffee.png");
        if (coffee != nullptr) {
            coffee->RenderToTIEBitmapEx(*big, 0, 0, kW, kH, 0, 0, coffee->Width(), coffee->Height(),
                                        255, rfTriangle, ielNormal, 1.0);
        }
        return big;
    }();
    return *picture;
}

void SetRate(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Tiles across and down = range(0); filter = range(1); fixed resize percentage = range(2)
// (at 0 every tile keeps its size, where the interpolating filters reduce to copies). Other
// settings as the tool window starts: gap 2, Random XY 1, black border of pen 2.
void BM_Slices(benchmark::State& state) {
    FakeHost host(kW, kH);
    CopyPixels(BigPicture(), *host.Bitmap(hcGetImage));
    CopyPixels(BigPicture(), *host.Bitmap(hcGetSource));
    TTesselate engine(host.Callback(), TProgressEvent());
    engine.image = host.Record(hcGetImage);
    engine.source = host.Record(hcGetSource);
    engine.tilesX = engine.tilesY = static_cast<int>(state.range(0));
    engine.tileW = kW / engine.tilesX;
    engine.tileH = kH / engine.tilesY;
    engine.gap = 2;
    engine.randomXY = 1;
    engine.sliceAlpha = 255;
    engine.sliceResample = static_cast<TResampleFilter>(state.range(1));
    engine.sliceBlend = ielNormal;
    engine.resize = state.range(2) != 0;
    engine.resizeCenterPct = static_cast<int>(state.range(2));
    engine.drawBorder = true;
    engine.borderColor = clBlack;
    engine.penSize = 2;
    engine.blendAlpha = 255;
    RandomSeed(1);
    TIEBitmap target;
    for (auto _ : state) benchmark::DoNotOptimize(engine.RenderSlices(target));
    SetRate(state);
}
BENCHMARK(BM_Slices)
    ->ArgNames({"tiles", "filter", "resize"})
    ->Args({20, rfNone, 0})
    ->Args({100, rfNone, 0})
    ->Args({20, rfLanczos3, 0})
    ->Args({100, rfLanczos3, 0})
    ->Args({20, rfNone, 30})
    ->Args({20, rfLanczos3, 30})
    ->Args({100, rfLanczos3, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reference: the whole picture copied unscaled, and rendered with a blend at half strength.
void BM_WholeCopy(benchmark::State& state) {
    TIEBitmap target(kW, kH, ie24RGB);
    for (auto _ : state) BigPicture().DrawToTIEBitmap(target, 0, 0);
    SetRate(state);
}
BENCHMARK(BM_WholeCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeBlend(benchmark::State& state) {
    TIEBitmap target(kW, kH, ie24RGB);
    for (auto _ : state) {
        BigPicture().RenderToTIEBitmapEx(target, 0, 0, kW, kH, 0, 0, kW, kH, 128, rfNone, ielNormal,
                                         1.0);
    }
    SetRate(state);
}
BENCHMARK(BM_WholeBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
