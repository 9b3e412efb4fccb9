// One full repaint of the tool window's view (633 x 766) showing a 6000 x 4000 photograph,
// with and without the tile grid over it, beside a 600 x 400 picture shown at 100 % and, for
// scale, what showing the whole picture through a Qt scaling of it would cost; and how long
// the grid takes to rebuild its lines, as it does at every change of a tile count.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "engine/IplBitmap.h"
#include "plugin/assistorGrid.h"
#include "support/Pictures.h"
#include "view/ImageEnVect.h"

namespace {

constexpr int kViewW = 633, kViewH = 766;

// The coffee photograph enlarged to `width` x `height`, made once per size.
std::unique_ptr<TIEBitmap> Photo(int width, int height) {
    auto big = std::make_unique<TIEBitmap>(width, height, ie24RGB);
    const auto coffee = LoadSample("coffee.png");
    if (coffee != nullptr) {
        coffee->RenderToTIEBitmapEx(*big, 0, 0, width, height, 0, 0, coffee->Width(),
                                    coffee->Height(), 255, rfTriangle, ielNormal, 1.0);
    }
    return big;
}

const TIEBitmap& BigPhoto() {
    static const std::unique_ptr<TIEBitmap> photo = Photo(6000, 4000);
    return *photo;
}

void SetScreenRate(benchmark::State& state) {
    state.counters["screen MP/s"] =
        benchmark::Counter(kViewW * kViewH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// range(0): 1 for the 6000 x 4000 photograph, 0 for a 600 x 400 one; range(1): grid tiles
// across and down (0 for none).
void BM_ViewRepaint(benchmark::State& state) {
    static const std::unique_ptr<TIEBitmap> small = Photo(600, 400);
    TIEBitmap* picture = state.range(0) != 0 ? const_cast<TIEBitmap*>(&BigPhoto()) : small.get();
    TImageEnVect view;
    view.resize(kViewW, kViewH);
    view.SetExternalBitmap(picture);
    TIplBitmap record{};
    record.bitmap = picture;
    TAssistorGrid grid(&view, PictureSizeOf(state.range(1) > 0 ? &record : nullptr));
    grid.tilesX = grid.tilesY = static_cast<int32_t>(state.range(1));
    grid.Build();
    QImage screen(kViewW, kViewH, QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    SetScreenRate(state);
}
BENCHMARK(BM_ViewRepaint)
    ->ArgNames({"big", "tiles"})
    ->Args({1, 0})
    ->Args({1, 20})
    ->Args({1, 100})
    ->Args({1, 999})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// range(0): tiles across and down. The view is shown, so every line object's setters
// schedule a repaint as they would in the tool window.
void BM_GridBuild(benchmark::State& state) {
    TIplBitmap record{};
    record.bitmap = const_cast<TIEBitmap*>(&BigPhoto());
    TImageEnVect view;
    view.resize(kViewW, kViewH);
    view.SetExternalBitmap(record.bitmap);
    view.show();
    TAssistorGrid grid(&view, PictureSizeOf(&record));
    grid.tilesX = grid.tilesY = static_cast<int32_t>(state.range(0));
    for (auto _ : state) grid.Build();
    state.counters["lines"] = 2.0 * (state.range(0) - 1);
}
BENCHMARK(BM_GridBuild)->ArgName("tiles")->Arg(20)->Arg(999)->Unit(benchmark::kMillisecond);

// Reference: the whole photograph wrapped without a copy, turned the right way up and scaled
// by Qt to the view, as a paint that converts the whole picture would do.
void BM_WholePictureScaledByQt(benchmark::State& state) {
    const TIEBitmap& photo = BigPhoto();
    const QImage wrapped(photo.Bits(), photo.Width(), photo.Height(), photo.RowLen(),
                         QImage::Format_BGR888);
    for (auto _ : state) {
        const QImage shown = wrapped.mirrored().scaled(kViewW, kViewH, Qt::KeepAspectRatio);
        benchmark::DoNotOptimize(shown.constBits());
    }
    SetScreenRate(state);
}
BENCHMARK(BM_WholePictureScaledByQt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
