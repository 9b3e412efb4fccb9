// The host's picture files on a 6000 x 4000 photograph: loading a PNG as a camera or editor
// writes it (zlib's default level) beside saving one with the host's writer, and with Qt's
// own writer at its fastest compressing level and at its default, for comparison.
// The photograph is left in the working folder as photo_6000x4000.png for timing whole batch
// runs (tesselator-host photo_6000x4000.png ... --timings).
#include <benchmark/benchmark.h>

#include <QImageWriter>

#include "host/PictureFile.h"
#include "support/Pictures.h"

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

void BM_LoadPng(benchmark::State& state) {
    BigPhoto();
    for (auto _ : state) benchmark::DoNotOptimize(LoadColourPicture(kPhoto));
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
BENCHMARK(BM_SavePngHost)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePngQt)->Arg(80)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
