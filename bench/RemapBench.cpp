// A whole one-step remap run (kernel mode and gradient mode, linear interpolation) against
// OpenCV's remap alone on the same picture and maps, and against the per-pixel path (the
// displacement function called through a method pointer that is not the engine's own), on
// photographs of 1920 x 1080 and 6000 x 4000 pixels. Counters: megapixels per second.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

enum Mode { kKernel, kGradient, kKernelPerPixel };

// A fake host holding the sample photograph scaled to width x height, and an engine set up as
// the window's presets "Glassy effect outside" and "Sharpen image" leave it, one step, linear.
class Scene {
public:
    Scene(int width, int height) : rig(width, height) {
        const auto photo = LoadSample("coffee.png");
        const cv::Mat small(photo->Height(), photo->Width(), CV_8UC3, photo->Bits(),
                            static_cast<size_t>(photo->RowLen()));
        cv::Mat large;
        cv::resize(small, large, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
        for (const int32_t command : {hcGetImage, hcGetSource}) {
            TIEBitmap& bitmap = rig.Bitmap(command);
            for (int row = 0; row < height; ++row) {
                // Both buffers are bottom-up, so rows map one to one.
                std::memcpy(bitmap.Bits() + static_cast<size_t>(row) * bitmap.RowLen(),
                            large.ptr(row), static_cast<size_t>(width) * 3);
            }
        }
        rig.engine.kernel[4] = 90.0f;
        rig.engine.boostX = rig.engine.boostY = 1.0f;
        rig.engine.displacement = 0.4f;
        rig.Fetch();
        // The rig's progress method keeps the maps of each step: one run for OpenCV's remap
        // alone, then none while timing.
        rig.engine.RunRemap();
        const MapPair& maps = rig.stepMaps.at(0);
        cv::Mat(height, width, CV_32FC1, const_cast<float*>(maps.x.data())).copyTo(mapX);
        cv::Mat(height, width, CV_32FC1, const_cast<float*>(maps.y.data())).copyTo(mapY);
        rig.stepMaps.clear();
        rig.engine.progressCallback = {};
    }

    void Use(Mode mode) { rig.UseDisplacement(mode == kGradient, mode == kKernelPerPixel); }

    RemapRig rig;
    cv::Mat mapX, mapY;
};

Scene& SceneOf(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[{width, height}];
    if (scene == nullptr) scene = std::make_unique<Scene>(width, height);
    return *scene;
}

void SetRate(benchmark::State& state, int width, int height) {
    state.counters["MPix/s"] = benchmark::Counter(
        static_cast<double>(width) * height * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate);
}

void BM_RunRemap(benchmark::State& state, Mode mode) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Scene& scene = SceneOf(width, height);
    scene.Use(mode);
    for (auto _ : state) {
        if (!scene.rig.engine.RunRemap()) state.SkipWithError("the run refused its images");
    }
    SetRate(state, width, height);
}

void BM_CvRemapAlone(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Scene& scene = SceneOf(width, height);
    TIEBitmap& sourceBitmap = scene.rig.Bitmap(hcGetSource);
    TIEBitmap& imageBitmap = scene.rig.Bitmap(hcGetImage);
    const cv::Mat source(height, width, CV_8UC3, sourceBitmap.Bits(),
                         static_cast<size_t>(sourceBitmap.RowLen()));
    cv::Mat image(height, width, CV_8UC3, imageBitmap.Bits(),
                  static_cast<size_t>(imageBitmap.RowLen()));
    for (auto _ : state) {
        cv::remap(source, image, scene.mapX, scene.mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    SetRate(state, width, height);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_CvRemapAlone)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RunRemap, kernel, kKernel)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RunRemap, gradient, kGradient)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_RunRemap, kernel_per_pixel, kKernelPerPixel)->Apply(Sizes)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
