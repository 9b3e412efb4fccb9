// Whole one-step remap runs on photographs of 1920 x 1080 and 6000 x 4000 pixels, side by side
// with OpenCV's remap alone on the same picture and maps (those of the kernel run):
// - warm: repeated runs after an untimed first one, for nearest, linear and cubic interpolation
//   (kernel mode), linear in gradient mode, and the per-pixel path (the displacement function
//   called through a method pointer that is not the engine's own);
// - cold: the first run in a fresh process, timed in a child process of this program, with
//   the peak memory the run adds to the process (Linux: the resident high-water mark).
// Counters: megapixels per second; for cold runs, "added MB".
//
//   remap_bench [--threads=N] [Google Benchmark flags]
// --threads caps the threads of every parallel loop (the engine's and OpenCV's remap alone).
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "parallel/ParallelBands.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"

namespace {

enum Mode { kKernel, kGradient, kKernelPerPixel };

std::string gProgram;  // this program, for the cold runs' child processes
int gThreads = 0;      // 0: OpenCV's default

// A fake host holding the sample photograph scaled to width x height, and an engine set up as
// the window's presets "Glassy effect outside" and "Sharpen image" leave it, one step.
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
        // The rig's progress method records maps; no progress is reported while timing.
        recordMaps_ = std::exchange(rig.engine.progressCallback, {});
        rig.Fetch();
    }

    void Use(Mode mode, int interpolation) {
        rig.UseDisplacement(mode == kGradient, mode == kKernelPerPixel);
        rig.engine.interpolation = interpolation;
    }

    // The maps of the kernel run; one run of the rig records them.
    const std::pair<cv::Mat, cv::Mat>& KernelMaps() {
        if (maps_.first.empty()) {
            Use(kKernel, 1);
            rig.engine.progressCallback = recordMaps_;
            rig.Run();
            rig.engine.progressCallback = {};
            const MapPair& maps = rig.stepMaps.at(0);
            const int w = rig.width;
            const int h = rig.height;
            cv::Mat(h, w, CV_32FC1, const_cast<float*>(maps.x.data())).copyTo(maps_.first);
            cv::Mat(h, w, CV_32FC1, const_cast<float*>(maps.y.data())).copyTo(maps_.second);
            rig.stepMaps.clear();
        }
        return maps_;
    }

    RemapRig rig;

private:
    TProgressEvent recordMaps_;
    std::pair<cv::Mat, cv::Mat> maps_;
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

constexpr int kCvMethods[3] = {cv::INTER_NEAREST, cv::INTER_LINEAR, cv::INTER_CUBIC};

void BM_CvRemapAlone(benchmark::State& state, int interpolation) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Scene& scene = SceneOf(width, height);
    const auto& [mapX, mapY] = scene.KernelMaps();
    TIEBitmap& sourceBitmap = scene.rig.Bitmap(hcGetSource);
    TIEBitmap& imageBitmap = scene.rig.Bitmap(hcGetImage);
    const cv::Mat source(height, width, CV_8UC3, sourceBitmap.Bits(),
                         static_cast<size_t>(sourceBitmap.RowLen()));
    cv::Mat image(height, width, CV_8UC3, imageBitmap.Bits(),
                  static_cast<size_t>(imageBitmap.RowLen()));
    const int method = kCvMethods[interpolation];
    cv::remap(source, image, mapX, mapY, method, cv::BORDER_REPLICATE);  // untimed first call
    for (auto _ : state) {
        cv::remap(source, image, mapX, mapY, method, cv::BORDER_REPLICATE);
        benchmark::ClobberMemory();
    }
    SetRate(state, width, height);
}

void BM_RunRemap(benchmark::State& state, Mode mode, int interpolation) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Scene& scene = SceneOf(width, height);
    scene.Use(mode, interpolation);
    // The first run in the process is measured apart (cold); never here.
    if (!scene.rig.engine.RunRemap()) state.SkipWithError("the run refused its images");
    for (auto _ : state) {
        if (!scene.rig.engine.RunRemap()) state.SkipWithError("the run refused its images");
    }
    SetRate(state, width, height);
}

// The resident set's peak and current size in bytes (Linux), or -1.
long long StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) return std::stoll(line.substr(length + 1)) * 1024;
    }
    return -1;
}

// The child's side of a cold run: a fresh scene, one timed run; prints seconds and the bytes
// the run added to the resident set's peak.
int ColdRun(Mode mode, int interpolation, int width, int height) {
    Scene scene(width, height);
    scene.Use(mode, interpolation);
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
    const long long before = StatusBytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const bool ran = scene.rig.engine.RunRemap();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const long long peak = StatusBytes("VmHWM:");
    const long long added = before >= 0 && peak >= 0 ? peak - before : -1;
    std::printf("%d %.9f %lld\n", ran ? 1 : 0, seconds.count(), added);
    return ran ? 0 : 1;
}

void BM_FirstRun(benchmark::State& state, Mode mode, int interpolation) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::string command = gProgram + " --cold=" + std::to_string(mode) + "," +
                                std::to_string(interpolation) + "," + std::to_string(width) + "," +
                                std::to_string(height) + " --threads=" + std::to_string(gThreads);
    double addedMB = 0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        int ran = 0;
        double seconds = 0;
        long long added = -1;
        const bool read =
            child != nullptr && std::fscanf(child, "%d %lf %lld", &ran, &seconds, &added) == 3;
        if (child != nullptr) pclose(child);
        if (!read || ran != 1) {
            state.SkipWithError("the child process gave no figure");
            break;
        }
        state.SetIterationTime(seconds);
        addedMB = static_cast<double>(added) / (1024.0 * 1024.0);
    }
    SetRate(state, width, height);
    state.counters["added MB"] = addedMB;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ColdSizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({6000, 4000})->Unit(benchmark::kMillisecond)->UseManualTime();
}

// Long enough at one thread for several timed runs of the largest picture.
constexpr double kWarmSeconds = 2.0;

BENCHMARK_CAPTURE(BM_CvRemapAlone, nearest, 0)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_RunRemap, kernel_nearest, kKernel, 0)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_FirstRun, kernel_nearest, kKernel, 0)->Apply(ColdSizes)->Iterations(5);
BENCHMARK_CAPTURE(BM_CvRemapAlone, linear, 1)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_RunRemap, kernel_linear, kKernel, 1)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_FirstRun, kernel_linear, kKernel, 1)->Apply(ColdSizes)->Iterations(5);
BENCHMARK_CAPTURE(BM_CvRemapAlone, cubic, 2)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_RunRemap, kernel_cubic, kKernel, 2)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_FirstRun, kernel_cubic, kKernel, 2)->Apply(ColdSizes)->Iterations(5);
BENCHMARK_CAPTURE(BM_RunRemap, gradient_linear, kGradient, 1)->Apply(Sizes)->MinTime(kWarmSeconds);
BENCHMARK_CAPTURE(BM_RunRemap, kernel_per_pixel_linear, kKernelPerPixel, 1)
    ->Apply(Sizes)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstRun, kernel_per_pixel_linear, kKernelPerPixel, 1)
    ->Apply(ColdSizes)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    gProgram = argv[0];
    int cold[4] = {};
    bool isCold = false;
    int kept = 1;  // Google Benchmark sees the other arguments
    for (int i = 1; i < argc; ++i) {
        if (std::sscanf(argv[i], "--threads=%d", &gThreads) == 1) continue;
        if (std::sscanf(argv[i], "--cold=%d,%d,%d,%d", &cold[0], &cold[1], &cold[2], &cold[3]) ==
            4) {
            isCold = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    if (gThreads > 0) parallel::SetThreads(gThreads);
    if (isCold) return ColdRun(static_cast<Mode>(cold[0]), cold[1], cold[2], cold[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
