// The batch host's steps on a 6000 x 4000 photograph, side by side: loading the picture into
// the host's images, the run step (the module loaded, its window opened, "Run" pressed), the
// press of "Run" alone in a window already open, the engine's own run on the same images, and
// saving. Besides, loading a PNG as a camera or editor writes it (zlib's default level) and
// saving one with the host's writer against Qt's own writer at its fastest compressing level
// and at its default.
// The photograph is left in the working folder as photo_6000x4000.png for timing whole batch
// runs (tesselator-host photo_6000x4000.png ... --timings).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QImageWriter>

#include "engine/Tesselate.h"
#include "host/Batch.h"
#include "host/ControlSetter.h"
#include "host/HostDocument.h"
#include "host/PictureFile.h"
#include "host/PluginModule.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"

namespace {

constexpr int kW = 6000, kH = 4000;
const char* const kPhoto = "photo_6000x4000.png";

// The coffee photograph enlarged, with a little deterministic grain so that it compresses
// like a real photograph rather than a smooth enlargement.
const TIEBitmap& BigPhoto() {
    static const std::unique_ptr<TIEBitmap> photo = [] {
        const QImage coffee = ToQImage(*LoadSample("coffee.png"));
        auto big = FromQImage(
            coffee.scaled(kW, kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), ie24RGB);
        uint32_t state = 12345;
        for (int row = 0; row < kH; ++row) {
            uint8_t* p = big->ScanLine(row);
            for (int i = 0; i < 3 * kW; ++i) {
                state = state * 1664525u + 1013904223u;
                p[i] = static_cast<uint8_t>(std::clamp(p[i] + int(state >> 29) - 4, 0, 255));
            }
        }
        QImageWriter(kPhoto).write(ToQImage(*big));  // zlib's default level
        return big;
    }();
    return *photo;
}

void SetRate(benchmark::State& state) {
    state.counters["MP/s"] =
        benchmark::Counter(kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Lets the window's queued work happen, as the batch does after each step.
void Settle() { QCoreApplication::processEvents(); }

// The batch's document holding the photograph, with the current image put back to the
// photograph before each timed run.
struct BatchScene {
    BatchScene() {
        BigPhoto();
        UseBatchStyle();
        document.SetHistory(UndoHistory(0, 0));  // as the batch keeps it: nothing to undo
        document.Replace(std::make_unique<ImageSet>(LoadPictureFiles({kPhoto, {}, {}, {}})));
    }
    // The images as a load leaves them: the photograph, and the source a copy of it.
    void Reset() const {
        ImageSet& images = *document.Images();
        TIEBitmap& image = images.Image();
        std::memcpy(image.Bits(), BigPhoto().Bits(),
                    static_cast<size_t>(image.RowLen()) * image.Height());
        images.SourceMayDiffer();
        images.RefreshSource();
    }
    HostDocument document;
};

BatchScene& TheScene() {
    static BatchScene scene;
    return scene;
}

void BM_LoadPng(benchmark::State& state) {
    BigPhoto();
    for (auto _ : state) benchmark::DoNotOptimize(LoadColourPicture(kPhoto));
    SetRate(state);
}

// The batch's load step: the picture read into a new set of host images.
void BM_LoadImageSet(benchmark::State& state) {
    BigPhoto();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            std::make_unique<ImageSet>(LoadPictureFiles({kPhoto, {}, {}, {}})));
    }
    SetRate(state);
}

// The batch's run step as --timings counts it: the module loaded, its window opened on the
// picture, "Run" pressed with the window's start values, the module unloaded.
void BM_RunStep(benchmark::State& state) {
    BatchScene& scene = TheScene();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        state.ResumeTiming();
        PluginModule module(QString(TESSELATOR_MODULE_PATH));
        module.Execute(0, scene.document.Callback(), HostDocument::kCloseCookie);
        Settle();
        toolwindow::Press("btnApply");
        Settle();
    }
    SetRate(state);
}

// "Run" pressed in a window that is already open.
void BM_PressRun(benchmark::State& state) {
    BatchScene& scene = TheScene();
    PluginModule module(QString(TESSELATOR_MODULE_PATH));
    module.Execute(0, scene.document.Callback(), HostDocument::kCloseCookie);
    Settle();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        state.ResumeTiming();
        toolwindow::Press("btnApply");
        Settle();
    }
    SetRate(state);
}

// The engine's own run with the same start values on the same host images, without the
// window's progress display.
void BM_EngineRunAlone(benchmark::State& state) {
    BatchScene& scene = TheScene();
    HostDocument& document = scene.document;
    TTesselate engine(document.Callback(), {});
    SetKernelStartValues(engine);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        auto record = [&](int32_t command) {
            return reinterpret_cast<TIplBitmap*>(document.Answer(command, 0, 0));
        };
        engine.image = record(hcGetImage);
        engine.source = record(hcGetSource);
        engine.intensity = record(hcGetIntensity);
        engine.scratchGray = record(hcGetScratch);
        state.ResumeTiming();
        if (!engine.RunRemap()) state.SkipWithError("the engine refused the host's images");
    }
    SetRate(state);
}

void BM_SavePngHost(benchmark::State& state) {
    for (auto _ : state) SavePicture(BigPhoto(), "saved_host.png");
    SetRate(state);
}

// Qt maps quality to zlib's level: 80 gives level 1, its fastest compressing one; -1 the default.
void BM_SavePngQt(benchmark::State& state) {
    const QImage image = ToQImage(BigPhoto());
    for (auto _ : state) {
        QImageWriter writer("saved_qt.png");
        writer.setQuality(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(writer.write(image));
    }
    SetRate(state);
}

BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadImageSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RunStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineRunAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePngHost)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePngQt)->Arg(80)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
