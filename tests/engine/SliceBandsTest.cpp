// The grid slice renderer draws in bands of the target on every core: its targets equal, byte
// for byte, a render on one thread and the plain renderer written out below, which draws tile
// after tile over the whole target, for grids whose tiles overlap, jitter, grow and shrink,
// reach past the picture, blend, carry borders and fill the gaps, under every resample filter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Random.h"
#include "engine/RoundF.h"
#include "engine/Tesselate.h"
#include "imaging/IECanvas.h"
#include "parallel/ParallelBands.h"
#include "support/FakeHost.h"
#include "support/Pictures.h"

namespace {

enum Resizing { kKeep, kFixed, kRandom };

// The picture is 300 x 400: cut into bands of 64 rows, so every tile below crosses band edges.
constexpr int kW = 300, kH = 400;

struct Grid {
    const char* name;
    int tilesX, tilesY, tileW, tileH;
    int gap, randomXY;
    Resizing resizing;
    int leftPct, centrePct, rightPct;
    int sliceAlpha;
    TIERenderOperation sliceBlend;
    bool fillGaps, drawBorder;
    int penSize;
    int blendAlpha;
    TIERenderOperation blendMode;
    bool sourceAlpha;  // the source picture carries an alpha channel
};

// clang-format off
const Grid kGrids[] = {
    // name                                tiles   size      gap xy resize     % l, c, r    alpha blend         fill   border pen final mode    alpha
    {"tool window start",                  12, 10, 25, 40,   2, 1, kKeep,     0, 0, 0,     255, ielNormal,     false, true, 2,  255, ielNormal,  false},
    {"negative gap overlaps",              10, 12, 30, 33,  -7, 0, kKeep,     0, 0, 0,     255, ielNormal,     true,  true, 3,  255, ielNormal,  false},
    {"jitter and random resize",           12, 10, 25, 40,   3, 6, kRandom, -40, 0, 60,    255, ielNormal,     true,  true, 1,  255, ielNormal,  false},
    {"fixed enlargement",                   6,  8, 50, 50,  -2, 2, kFixed,    0, 80, 0,    255, ielNormal,     false, false, 1, 255, ielNormal,  false},
    {"shrunk half transparent multiply",   10, 10, 30, 40,   4, 0, kFixed,    0, -35, 0,   128, ielMul,        true,  true, 4,  100, ielScreen,  false},
    {"row interlacing blend",              12, 10, 25, 40,   1, 5, kRandom, -20, 0, 20,    200, ielStereoEven, false, true, 2,  26,  ielOverlay, false},
    {"tiles longer than the picture",       2,  2, 200, 250, 5, 3, kFixed,    0, 90, 0,    255, ielNormal,     true,  true, 2,  255, ielNormal,  false},
    {"grid past the right and bottom",     12,  9, 28, 47,   0, 4, kRandom, -10, 0, 30,    255, ielNormal,     false, true, 5,  255, ielNormal,  false},
    {"source with an alpha channel",        8,  8, 37, 50,  -3, 2, kRandom, -30, 0, 30,    255, ielNormal,     true,  true, 1,  255, ielNormal,  true},
};
// clang-format on

struct Render {
    explicit Render(const Grid& g, int h = kH) : host(kW, h) {
        CopyPixels(*PatternBitmap(kW, h, ie24RGB, 21), *host.Bitmap(hcGetImage));
        CopyPixels(*PatternBitmap(kW, h, ie24RGB, 22), *host.Bitmap(hcGetSource));
        if (g.sourceAlpha) {
            CopyPixels(*PatternBitmap(kW, h, ie8g, 23), *host.Bitmap(hcGetSource)->AlphaChannel());
        }
        engine.image = host.Record(hcGetImage);
        engine.source = host.Record(hcGetSource);
        engine.tilesX = g.tilesX;
        engine.tilesY = g.tilesY;
        engine.tileW = g.tileW;
        engine.tileH = g.tileH;
        engine.gap = g.gap;
        engine.randomXY = g.randomXY;
        engine.resize = g.resizing != kKeep;
        engine.resizeRandom = g.resizing == kRandom;
        engine.resizeLeftPct = g.leftPct;
        engine.resizeCenterPct = g.centrePct;
        engine.resizeRightPct = g.rightPct;
        engine.sliceAlpha = g.sliceAlpha;
        engine.sliceBlend = g.sliceBlend;
        engine.fillGaps = g.fillGaps;
        engine.fillColor = RGB(250, 0, 120);
        engine.drawBorder = g.drawBorder;
        engine.borderColor = RGB(0, 240, 255);
        engine.penSize = g.penSize;
        engine.blendAlpha = g.blendAlpha;
        engine.blendMode = g.blendMode;
    }
    // Notes, for every tile reported, whether the pixel at its cell's centre holds the source's
    // pixel there already (true once drawn, with tiles drawn in place over the fill colour).
    void OnProgress(int32_t done, int32_t total) {
        progress.push_back({done, total});
        if (done <= 0) return;
        const int t = done - 1;
        const int x = engine.tileW * (t % engine.tilesX) + engine.tileW / 2;
        const int y = engine.tileH * (t / engine.tilesX) + engine.tileH / 2;
        drawnWhenReported.push_back(target.PixelColor(x, y) ==
                                    host.Bitmap(hcGetSource)->PixelColor(x, y));
    }

    FakeHost host;
    std::vector<std::pair<int, int>> progress;
    std::vector<bool> drawnWhenReported;
    TTesselate engine{host.Callback(), TProgressEvent::Bind<&Render::OnProgress>(this)};
    TIEBitmap target;
};

// Every tile drawn over the whole target, one after the other, as the plain renderer does.
void RenderTileByTile(const TTesselate& e, TIEBitmap& target) {
    const TIEBitmap& picture = *e.image->bitmap;
    const TIEBitmap& pieces = *e.source->bitmap;
    const int W = picture.Width(), H = picture.Height();
    target.Allocate(W, H, ie24RGB);
    target.Fill(e.fillColor);
    TIECanvas& canvas = target.IECanvas();
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = e.borderColor;
    canvas.Pen.Width = e.penSize;
    if (!e.fillGaps) pieces.DrawToTIEBitmap(target, 0, 0);
    int dstW = e.tileW, dstH = e.tileH, range = 0;
    if (e.resize) {
        dstW = RoundF(static_cast<float>(e.tileW + e.tileW * e.resizeCenterPct * 0.01));
        dstH = RoundF(static_cast<float>(e.tileH + e.tileH * e.resizeCenterPct * 0.01));
        if (e.resizeRandom) range = e.resizeRightPct - e.resizeLeftPct;
    }
    for (int r = 0; r < e.tilesY; ++r) {
        for (int c = 0; c < e.tilesX; ++c) {
            int x = e.tileW * c + RoundF(-(e.tilesX * e.gap) * 0.5f) + e.gap * c;
            int y = e.tileH * r + RoundF(-(e.tilesY * e.gap) * 0.5f) + e.gap * r;
            if (e.randomXY > 0) {
                x += e.randomXY - RandomBelow(2 * e.randomXY + 1);
                y += e.randomXY - RandomBelow(2 * e.randomXY + 1);
            }
            if (range > 0) {
                const double f = (RandomBelow(range) + e.resizeLeftPct) * 0.01;
                dstW = RoundF(static_cast<float>(e.tileW + e.tileW * f));
                dstH = RoundF(static_cast<float>(e.tileH + e.tileH * f));
            }
            pieces.RenderToTIEBitmapEx(target, x, y, dstW, dstH, e.tileW * c, e.tileH * r, e.tileW,
                                       e.tileH, e.sliceAlpha, e.sliceResample, e.sliceBlend, 1.0);
            if (e.drawBorder) canvas.Rectangle(x, y, x + dstW, y + dstH);
        }
    }
    if (e.blendAlpha < 255) {
        picture.RenderToTIEBitmapEx(target, 0, 0, W, H, 0, 0, W, H, 255 - e.blendAlpha, rfNone,
                                    e.blendMode, 1.0);
    }
}

// Renders with at most `threads` threads (0: one per core).
void RenderWithThreads(Render& render, int threads) {
    parallel::SetThreads(threads);
    RandomSeed(77);
    EXPECT_TRUE(render.engine.RenderSlices(render.target));
    parallel::SetThreads(0);
}

TEST(SliceBands, EveryCoreDrawsWhatOneThreadAndTheTileByTileRendererDraw) {
    for (const Grid& grid : kGrids) {
        for (int f = 0; f < kResampleFilterCount; ++f) {
            const std::string what = std::string(grid.name) + ", filter " + std::to_string(f);
            Render single(grid), every(grid), plain(grid);
            for (Render* r : {&single, &every, &plain})
                r->engine.sliceResample = static_cast<TResampleFilter>(f);
            RenderWithThreads(single, 1);
            RenderWithThreads(every, 0);
            RandomSeed(77);
            RenderTileByTile(plain.engine, plain.target);
            EXPECT_TRUE(SamePixels(single.target, plain.target)) << what;
            EXPECT_TRUE(SamePixels(every.target, plain.target)) << what;
            EXPECT_EQ(every.progress, single.progress) << what;
        }
    }
}

TEST(SliceBands, EachTileIsReportedInOrderOnceDrawnThenTheDisplayResets) {
    // 40 x 40 tiles drawn in place over the fill colour, on a picture tall enough for several
    // passes of bands.
    // clang-format off
    const Grid grid = {"many tiles", 40, 40, 7, 300, 0, 0, kKeep, 0, 0, 0, 255, ielNormal, true, false, 1,
                       255, ielNormal, false};
    // clang-format on
    Render render(grid, 12000);
    RenderWithThreads(render, 0);
    ASSERT_EQ(render.progress.size(), 40u * 40u + 1u);
    for (int i = 0; i < 40 * 40; ++i) {
        ASSERT_EQ(render.progress[i], (std::pair<int, int>{i + 1, 1600}));
        ASSERT_TRUE(render.drawnWhenReported[i]) << "tile " << i;
    }
    EXPECT_EQ(render.progress.back(), (std::pair<int, int>{0, 0}));
}

}  // namespace
