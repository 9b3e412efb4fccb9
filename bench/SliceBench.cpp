// The grid slice effect on a 6000 x 4000 picture beside OpenCV's remap alone (linear, the same
// picture, a gentle wave as the maps), a plain copy of the whole picture and the full-picture
// blend the renderer may end with. Each slice row also reports its time as a multiple of the
// median remap run's ("x_remap"), so run the remap row first (the default order does). The CPU
// column is the process's time on every thread. TESSELATOR_THREADS=n caps the threads of both.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/Tesselate.h"
#include "parallel/ParallelBands.h"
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

// Seconds per iteration of every remap row run so far (one per repetition).
std::vector<double> remapRuns;

// The median of the remap runs, 0 before any.
double RemapSeconds() {
    if (remapRuns.empty()) return 0.0;
    std::vector<double> sorted = remapRuns;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

template <class Body>
double SecondsPerIteration(benchmark::State& state, Body body) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SetRate(state);
    return seconds / static_cast<double>(state.iterations());
}

void BM_CvRemapAlone(benchmark::State& state) {
    const TIEBitmap& picture = BigPicture();
    const cv::Mat source(kH, kW, CV_8UC3, const_cast<uint8_t*>(picture.Bits()),
                         static_cast<size_t>(picture.RowLen()));
    cv::Mat mapX(kH, kW, CV_32FC1), mapY(kH, kW, CV_32FC1), result(kH, kW, CV_8UC3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            mapX.at<float>(y, x) = static_cast<float>(x + 3.0 * std::sin(y / 50.0));
            mapY.at<float>(y, x) = static_cast<float>(y + 3.0 * std::cos(x / 50.0));
        }
    }
    auto remap = [&] {
        cv::remap(source, result, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    };
    remap();  // the result's pixels touched once before timing, as the slice rows do
    remapRuns.push_back(SecondsPerIteration(state, remap));
}
BENCHMARK(BM_CvRemapAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Tiles across and down = range(0); filter = range(1); fixed resize percentage = range(2)
// (at 0 every tile keeps its size, where the interpolating filters reduce to copies); a random
// resize from -range(3) to range(3) - 1 percent when range(3) > 0. Other settings as the tool
// window starts: gap 2, Random XY 1, gaps showing the picture, black border of pen 2.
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
    engine.resize = state.range(2) != 0 || state.range(3) != 0;
    engine.resizeCenterPct = static_cast<int>(state.range(2));
    engine.resizeRandom = state.range(3) != 0;
    engine.resizeLeftPct = -static_cast<int>(state.range(3));
    engine.resizeRightPct = static_cast<int>(state.range(3));
    engine.drawBorder = true;
    engine.borderColor = clBlack;
    engine.penSize = 2;
    engine.blendAlpha = 255;
    RandomSeed(1);
    TIEBitmap target;
    engine.RenderSlices(target);  // the target's pixels allocated once, as for a repeated preview
    const double seconds =
        SecondsPerIteration(state, [&] { benchmark::DoNotOptimize(engine.RenderSlices(target)); });
    if (const double remap = RemapSeconds(); remap > 0.0)
        state.counters["x_remap"] = seconds / remap;
}
BENCHMARK(BM_Slices)
    ->ArgNames({"tiles", "filter", "resize", "random"})
    ->Args({20, rfNone, 0, 0})  // the tool window's start values
    ->Args({100, rfNone, 0, 0})
    ->Args({100, rfLanczos3, 0, 30})
    ->Args({20, rfLanczos3, 0, 0})
    ->Args({100, rfLanczos3, 0, 0})
    ->Args({20, rfNone, 30, 0})
    ->Args({20, rfLanczos3, 30, 0})
    ->Args({100, rfLanczos3, 30, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Reference: the whole picture copied unscaled, and rendered with a blend at half strength.
void BM_WholeCopy(benchmark::State& state) {
    TIEBitmap target(kW, kH, ie24RGB);
    for (auto _ : state) BigPicture().DrawToTIEBitmap(target, 0, 0);
    SetRate(state);
}
BENCHMARK(BM_WholeCopy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_WholeBlend(benchmark::State& state) {
    TIEBitmap target(kW, kH, ie24RGB);
    for (auto _ : state) {
        BigPicture().RenderToTIEBitmapEx(target, 0, 0, kW, kH, 0, 0, kW, kH, 128, rfNone, ielNormal,
                                         1.0);
    }
    SetRate(state);
}
BENCHMARK(BM_WholeBlend)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (const char* threads = std::getenv("TESSELATOR_THREADS")) {
        parallel::SetThreads(std::atoi(threads));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
