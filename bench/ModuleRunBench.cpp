// A whole kernel-mode Run pressed through the module's tool window (the host round trips, the
// parameters read from the controls, the progress bar's repaints and the view's refresh)
// against the engine's RunRemap alone, on the same 6000 x 4000 photograph with the window's
// default parameters ("Glassy effect outside", one step, linear, no blend). Both start every
// iteration from the same pictures. Counters: megapixels per second.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cstring>
#include <memory>

#include "engine/Tesselate.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"
#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// The sample photograph scaled to the benchmark's size, as a bottom-up ie24RGB bitmap.
std::unique_ptr<TIEBitmap> LargePhoto() {
    const auto photo = LoadSample("coffee.png");
    if (photo == nullptr) return nullptr;
    const cv::Mat small(photo->Height(), photo->Width(), CV_8UC3, photo->Bits(),
                        static_cast<size_t>(photo->RowLen()));
    cv::Mat large;
    cv::resize(small, large, cv::Size(kWidth, kHeight), 0, 0, cv::INTER_LINEAR);
    auto bitmap = std::make_unique<TIEBitmap>(kWidth, kHeight, ie24RGB);
    for (int row = 0; row < kHeight; ++row) {
        // Both buffers are bottom-up, so rows map one to one.
        std::memcpy(bitmap->Bits() + static_cast<size_t>(row) * bitmap->RowLen(), large.ptr(row),
                    static_cast<size_t>(kWidth) * 3);
    }
    return bitmap;
}

// The host's pictures, and copies to put back before each iteration.
struct Scene {
    Scene() : host(kWidth, kHeight) {
        GivePictures(host.images, kWidth, kHeight, 1);
        const auto photo = LargePhoto();
        if (photo == nullptr) return;
        CopyPixels(*photo, *host.images.Bitmap(hcGetImage));
        CopyPixels(*photo, *host.images.Bitmap(hcGetSource));
        start = Snapshot(host.images);
    }
    void Reset() {
        for (int32_t command = hcGetImage; command <= hcGetScratch; ++command) {
            CopyPixels(*start[command], *host.images.Bitmap(command));
        }
    }
    ModuleHost host;
    std::array<std::unique_ptr<TIEBitmap>, 8> start;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void SetRate(benchmark::State& state) {
    state.counters["MPix/s"] = benchmark::Counter(
        static_cast<double>(kWidth) * kHeight * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}

void BM_RunRemapAlone(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.start[hcGetImage] == nullptr) return state.SkipWithError("no sample photograph");
    FakeHost& host = scene.host.images;
    TTesselate engine(host.Callback(), {});
    engine.image = host.Record(hcGetImage);
    engine.source = host.Record(hcGetSource);
    engine.intensity = host.Record(hcGetIntensity);
    engine.scratchGray = host.Record(hcGetScratch);
    SetKernelStartValues(engine);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        state.ResumeTiming();
        if (!engine.RunRemap()) state.SkipWithError("the engine refused the pictures");
    }
    SetRate(state);
}

void BM_ModuleRun(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.start[hcGetImage] == nullptr) return state.SkipWithError("no sample photograph");
    LoadedModule module;
    module.Execute(scene.host, 1);
    FakeHost& host = scene.host.images;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        const int ends = host.EndChanges();
        state.ResumeTiming();
        Press("btnApply");
        if (host.EndChanges() != ends + 1) state.SkipWithError("the window did not run");
    }
    SetRate(state);
}

BENCHMARK(BM_RunRemapAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ModuleRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
