// The grid slice renderer: placement, resizing, jitter, gaps, borders, the final blend,
// progress, the copy into the source, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Iplimageunit.h"
#include "engine/Random.h"
#include "engine/Tesselate.h"
#include "support/FakeHost.h"
#include "support/Pictures.h"

namespace {

constexpr TColor kFill = RGB(255, 0, 255);
constexpr TColor kBorder = RGB(0, 255, 255);

// The generator's recurrence, written out again here.
struct Lcg {
    uint64_t s;
    explicit Lcg(uint32_t v) : s(static_cast<uint32_t>(v * 22695477u + 1u)) {}
    int32_t Next() {
        s = s * 22695477u + 1u;
        return static_cast<int32_t>((s >> 32) & 0x7FFFFFFF);
    }
};

// Every pixel of cell (x / cellW, y / cellH) takes one colour of its own.
TColor CellColor(int c, int r) { return RGB(10 + 7 * c, 20 + 9 * r, 200); }
std::unique_ptr<TIEBitmap> CellPicture(int w, int h, int cellW, int cellH) {
    auto bitmap = std::make_unique<TIEBitmap>(w, h, ie24RGB);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) bitmap->SetPixelColor(x, y, CellColor(x / cellW, y / cellH));
    }
    return bitmap;
}

TRect Clip(TRect r, int w, int h) {
    return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, w), std::min(r.Bottom, h)};
}

// Bounding box of the pixels of one colour (empty when there are none) and their number.
std::pair<TRect, int> Extent(const TIEBitmap& bitmap, TColor color) {
    TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.PixelColor(x, y) != color) continue;
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
            ++count;
        }
    }
    return {count == 0 ? TRect{} : box, count};
}

// A host with a current image and a source, an engine set up like a plain 2 x 2 render with
// gaps filled, and a log of progress reports.
struct Scene {
    Scene(int w, int h, int tilesAcross, int tilesDown) : host(w, h) {
        engine.image = host.Record(hcGetImage);
        engine.source = host.Record(hcGetSource);
        engine.tilesX = tilesAcross;
        engine.tilesY = tilesDown;
        engine.tileW = w / tilesAcross;
        engine.tileH = h / tilesDown;
        engine.gap = 0;
        engine.randomXY = 0;
        engine.resize = engine.resizeRandom = false;
        engine.resizeLeftPct = engine.resizeCenterPct = engine.resizeRightPct = 0;
        engine.sliceAlpha = 255;
        engine.sliceResample = rfNone;
        engine.sliceBlend = ielNormal;
        engine.fillGaps = true;
        engine.fillColor = kFill;
        engine.drawBorder = false;
        engine.borderColor = kBorder;
        engine.penSize = 1;
        engine.blendAlpha = 255;
        engine.blendMode = ielNormal;
        SetSource(CellPicture(w, h, engine.tileW, engine.tileH));
        SetImage(PatternBitmap(w, h, ie24RGB, 9));
    }
    void OnProgress(int32_t done, int32_t total) { progress.emplace_back(done, total); }
    void SetSource(std::unique_ptr<TIEBitmap> picture) { CopyPixels(*picture, Source()); }
    void SetImage(std::unique_ptr<TIEBitmap> picture) { CopyPixels(*picture, Picture()); }
    TIEBitmap& Picture() { return *host.Bitmap(hcGetImage); }
    TIEBitmap& Source() { return *host.Bitmap(hcGetSource); }
    bool Render() { return engine.RenderSlices(target); }

    FakeHost host;
    std::vector<std::pair<int, int>> progress;
    TTesselate engine{host.Callback(), TProgressEvent::Bind<&Scene::OnProgress>(this)};
    TIEBitmap target;
};

TEST(SliceRenderer, TwoByTwoTilesRedrawThePictureInPlace) {
    Scene scene(64, 48, 2, 2);
    scene.SetSource(PatternBitmap(64, 48, ie24RGB, 3));
    const auto tiles = PatternBitmap(64, 48, ie24RGB, 3);
    ASSERT_TRUE(scene.Render());
    EXPECT_TRUE(SamePixels(scene.target, *tiles));
    // Afterwards the source holds the current image's pixels.
    EXPECT_TRUE(SamePixels(scene.Source(), *PatternBitmap(64, 48, ie24RGB, 9)));
    EXPECT_TRUE(SamePixels(scene.Picture(), *PatternBitmap(64, 48, ie24RGB, 9)));
}

TEST(SliceRenderer, TilesMoveApartByTheGapFromOffsetsRoundedToEven) {
    struct Case {
        int w, h, tilesX, tilesY, gap;
        int colStart, rowStart;  // RoundF(-(tiles x gap) x 0.5)
    } cases[] = {
        {400, 200, 4, 2, 6, -12, -6}, {400, 200, 4, 2, 5, -10, -5},
        {400, 200, 4, 2, -4, 8, 4},    // overlapping towards the middle
        {300, 200, 3, 2, 1, -2, -1},   // -1.5 rounds to -2
        {500, 200, 5, 2, 1, -2, -1},   // -2.5 rounds to -2
        {800, 40, 20, 2, 2, -20, -2},  // the first column 20 pixels left of its cell
    };
    for (const Case& c : cases) {
        Scene scene(c.w, c.h, c.tilesX, c.tilesY);
        scene.engine.gap = c.gap;
        ASSERT_TRUE(scene.Render());
        const int tw = scene.engine.tileW, th = scene.engine.tileH;
        for (int r = 0; r < c.tilesY; ++r) {
            for (int col = 0; col < c.tilesX; ++col) {
                const int x = tw * col + c.colStart + c.gap * col;
                const int y = th * r + c.rowStart + c.gap * r;
                const TRect expected = Clip({x, y, x + tw, y + th}, c.w, c.h);
                const auto [box, count] = Extent(scene.target, CellColor(col, r));
                const int area = std::max(expected.Width(), 0) * std::max(expected.Height(), 0);
                if (area == 0) {
                    EXPECT_EQ(count, 0) << "gap " << c.gap << " tile " << col << "," << r;
                } else if (c.gap >= 0) {
                    EXPECT_EQ(box, expected) << "gap " << c.gap << " tile " << col << "," << r;
                    EXPECT_EQ(count, area);
                } else {  // later tiles cover the right and bottom parts of earlier ones
                    EXPECT_EQ(box.Left, expected.Left) << "gap " << c.gap << " tile " << col;
                    EXPECT_EQ(box.Top, expected.Top) << "gap " << c.gap << " tile " << r;
                }
            }
        }
    }
}

TEST(SliceRenderer, FixedResizeRoundsTiesToEven) {
    struct Case {
        int pct, width, height;  // 25 x 10 tiles
    } cases[] = {{50, 38, 15}, {-50, 12, 5}, {-100, 0, 0}, {10, 28, 11}, {-10, 22, 9}, {0, 25, 10}};
    for (const Case& c : cases) {
        Scene scene(100, 40, 4, 4);
        scene.engine.resize = true;
        scene.engine.resizeCenterPct = c.pct;
        scene.engine.gap = 40;  // tiles far apart: colStart -80, rowStart -80
        ASSERT_TRUE(scene.Render());
        // Tile (3, 3) has its top-left corner at (75 - 80 + 120, 30 - 80 + 120) = (115, 70):
        // outside. Tile (2, 2) at (50 - 80 + 80, 20 - 80 + 80) = (50, 20).
        const auto [box, count] = Extent(scene.target, CellColor(2, 2));
        EXPECT_EQ(count, c.width * c.height) << c.pct;
        if (count > 0) {
            EXPECT_EQ(box, (TRect{50, 20, 50 + c.width, 20 + c.height})) << c.pct;
        }
    }
}

TEST(SliceRenderer, MinusHundredPercentDrawsNoTile) {
    Scene scene(60, 40, 3, 2);
    scene.engine.resize = true;
    scene.engine.resizeCenterPct = -100;
    ASSERT_TRUE(scene.Render());
    EXPECT_EQ(Extent(scene.target, kFill).second, 60 * 40);
}

TEST(SliceRenderer, EqualThumbsGiveTheCentreSizeWithoutDrawing) {
    Scene scene(100, 100, 4, 4);
    scene.engine.resize = scene.engine.resizeRandom = true;
    scene.engine.resizeLeftPct = scene.engine.resizeRightPct = 30;
    scene.engine.resizeCenterPct = -50;
    RandomSeed(4242);
    ASSERT_TRUE(scene.Render());
    EXPECT_EQ(Extent(scene.target, CellColor(1, 1)).first, (TRect{25, 25, 37, 37}));
    EXPECT_EQ(RandomBelow(INT32_MAX), Lcg(4242).Next());  // the generator did not move
}

TEST(SliceRenderer, NoJitterAndNoRangeLeaveTheGeneratorAlone) {
    Scene scene(40, 40, 4, 4);
    scene.engine.resize = true;  // fixed resize: no draws either
    scene.engine.resizeCenterPct = 20;
    RandomSeed(99);
    ASSERT_TRUE(scene.Render());
    EXPECT_EQ(RandomBelow(INT32_MAX), Lcg(99).Next());
}

TEST(SliceRenderer, JitterThenResizeDrawsPerTileInOrder) {
    // Two 40 x 40 tiles 60 pixels apart on 200 x 100; jitter 3, sizes -20 .. 29 %.
    Scene scene(200, 100, 2, 1);
    scene.engine.tileW = scene.engine.tileH = 40;
    scene.engine.gap = 20;
    scene.engine.randomXY = 3;
    scene.engine.resize = scene.engine.resizeRandom = true;
    scene.engine.resizeLeftPct = -20;
    scene.engine.resizeRightPct = 30;
    scene.SetSource(CellPicture(200, 100, 40, 40));
    RandomSeed(2024);
    ASSERT_TRUE(scene.Render());
    Lcg lcg(2024);
    for (int c = 0; c < 2; ++c) {
        const int x = 40 * c - 20 + 20 * c + 3 - lcg.Next() % 7;
        const int y = -10 + 3 - lcg.Next() % 7;
        const double f = (lcg.Next() % 50 - 20) * 0.01;
        const int size = static_cast<int>(std::nearbyint(static_cast<float>(40 + 40 * f)));
        EXPECT_EQ(Extent(scene.target, CellColor(c, 0)).first,
                  Clip({x, y, x + size, y + size}, 200, 100))
            << "tile " << c;
    }
    EXPECT_EQ(RandomBelow(INT32_MAX), lcg.Next());  // exactly three draws per tile
}

TEST(SliceRenderer, JitterStaysWithinItsRange) {
    Scene scene(300, 300, 10, 10);
    scene.engine.gap = 10;
    scene.engine.randomXY = 2;
    RandomSeed(5);
    ASSERT_TRUE(scene.Render());
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const TRect box = Extent(scene.target, CellColor(c, r)).first;
            const TRect cell = Clip({40 * c - 50, 40 * r - 50, 40 * c - 20, 40 * r - 20}, 300, 300);
            if (cell.Width() <= 0 || cell.Height() <= 0) continue;
            EXPECT_LE(std::abs(box.Right - cell.Right), 2) << c << "," << r;
            EXPECT_LE(std::abs(box.Bottom - cell.Bottom), 2) << c << "," << r;
        }
    }
    EXPECT_EQ(RandomBelow(INT32_MAX), [] {
        Lcg lcg(5);
        for (int i = 0; i < 200; ++i) lcg.Next();
        return lcg.Next();
    }());
}

TEST(SliceRenderer, UncoveredStripKeepsTheFillOrTheSource) {
    for (bool fillGaps : {true, false}) {
        Scene scene(101, 51, 4, 2);  // tiles 25 x 25
        scene.engine.fillGaps = fillGaps;
        scene.SetSource(PatternBitmap(101, 51, ie24RGB, 4));
        const auto source = PatternBitmap(101, 51, ie24RGB, 4);
        ASSERT_TRUE(scene.Render());
        for (int y = 0; y < 51; ++y) {
            for (int x = 0; x < 101; ++x) {
                const bool strip = x == 100 || y == 50;
                const TColor expected = strip && fillGaps ? kFill : source->PixelColor(x, y);
                ASSERT_EQ(scene.target.PixelColor(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(SliceRenderer, FinalBlendLaysThePictureOverTheTiles) {
    for (int blendAlpha : {255, 26}) {
        Scene scene(40, 30, 2, 2);
        scene.SetSource(PatternBitmap(40, 30, ie24RGB, 5));
        scene.engine.blendAlpha = blendAlpha;
        const auto tiles = PatternBitmap(40, 30, ie24RGB, 5);
        const auto picture = PatternBitmap(40, 30, ie24RGB, 9);
        ASSERT_TRUE(scene.Render());
        const double strength = (255 - blendAlpha) / 255.0;  // 229 / 255 at 10 %
        for (int y = 0; y < 30; ++y) {
            const uint8_t* t = tiles->ScanLine(y);
            const uint8_t* p = picture->ScanLine(y);
            const uint8_t* out = scene.target.ScanLine(y);
            for (int i = 0; i < 3 * 40; ++i) {
                ASSERT_EQ(out[i], std::lround(t[i] + (p[i] - t[i]) * strength))
                    << blendAlpha << " byte " << i << " row " << y;
            }
        }
    }
}

TEST(SliceRenderer, BordersOutlineEachTileWithThePen) {
    for (int pen : {1, 2}) {
        Scene scene(40, 40, 2, 2);
        scene.engine.gap = 4;  // tile (0, 0) at (-4, -4) to (16, 16), tile (1, 0) at (20, -4)
        scene.engine.drawBorder = true;
        scene.engine.penSize = pen;
        ASSERT_TRUE(scene.Render());
        EXPECT_EQ(scene.target.PixelColor(15, 5), kBorder) << pen;
        EXPECT_EQ(scene.target.PixelColor(14, 5), pen == 2 ? kBorder : CellColor(0, 0)) << pen;
        EXPECT_EQ(scene.target.PixelColor(13, 5), CellColor(0, 0)) << pen;
        EXPECT_EQ(scene.target.PixelColor(17, 5), kFill) << pen;
        EXPECT_EQ(scene.target.PixelColor(19, 5), pen == 2 ? kBorder : kFill) << pen;
        EXPECT_EQ(scene.target.PixelColor(20, 5), kBorder) << pen;
        EXPECT_EQ(scene.target.PixelColor(21, 5), CellColor(1, 0)) << pen;
    }
}

TEST(SliceRenderer, TileAndBlendSettingsReachEveryRenderCall) {
    Scene scene(90, 60, 2, 2);  // tiles 45 x 30, gap 3: offsets -3, -3
    scene.SetSource(PatternBitmap(90, 60, ie24RGB, 6));
    scene.engine.gap = 3;
    scene.engine.resize = true;
    scene.engine.resizeCenterPct = 60;  // 72 x 48
    scene.engine.sliceAlpha = 128;
    scene.engine.sliceResample = rfBicubic;
    scene.engine.sliceBlend = ielMul;
    scene.engine.fillGaps = false;
    scene.engine.blendAlpha = 77;
    scene.engine.blendMode = ielScreen;
    ASSERT_TRUE(scene.Render());

    const auto source = PatternBitmap(90, 60, ie24RGB, 6);
    const auto picture = PatternBitmap(90, 60, ie24RGB, 9);
    TIEBitmap expected(90, 60, ie24RGB);
    source->DrawToTIEBitmap(expected, 0, 0);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            source->RenderToTIEBitmapEx(expected, 48 * c - 3, 33 * r - 3, 72, 48, 45 * c, 30 * r,
                                        45, 30, 128, rfBicubic, ielMul, 1.0);
        }
    }
    picture->RenderToTIEBitmapEx(expected, 0, 0, 90, 60, 0, 0, 90, 60, 255 - 77, rfNone, ielScreen,
                                 1.0);
    EXPECT_TRUE(SamePixels(scene.target, expected));
}

TEST(SliceRenderer, ProgressPerTileThenReset) {
    Scene scene(30, 20, 3, 2);
    ASSERT_TRUE(scene.Render());
    const std::vector<std::pair<int, int>> expected = {{1, 6}, {2, 6}, {3, 6}, {4, 6},
                                                       {5, 6}, {6, 6}, {0, 0}};
    EXPECT_EQ(scene.progress, expected);
    EXPECT_TRUE(scene.host.Calls().empty());  // no host command
}

TEST(SliceRenderer, BadInputTouchesNothing) {
    struct Case {
        const char* name;
        void (*spoil)(Scene&);
    } cases[] = {
        {"no current image", [](Scene& s) { s.engine.image = nullptr; }},
        {"no source", [](Scene& s) { s.engine.source = nullptr; }},
        {"source of another size",
         [](Scene& s) {
             s.host.SetBitmap(hcGetSource, PatternBitmap(30, 21, ie24RGB));
             s.engine.source = s.host.Record(hcGetSource);
         }},
        {"source of another format",
         [](Scene& s) {
             s.host.SetBitmap(hcGetSource, PatternBitmap(30, 20, ie8g));
             s.engine.source = s.host.Record(hcGetSource);
         }},
        {"no tile columns", [](Scene& s) { s.engine.tilesX = 0; }},
        {"negative tile rows", [](Scene& s) { s.engine.tilesY = -2; }},
        {"tile width 0", [](Scene& s) { s.engine.tileW = 0; }},
        {"negative tile height", [](Scene& s) { s.engine.tileH = -5; }},
        {"absurd jitter", [](Scene& s) { s.engine.randomXY = INT32_MAX; }},
        {"absurd border pen",
         [](Scene& s) {
             s.engine.drawBorder = true;
             s.engine.penSize = INT32_MAX;
         }},
        {"absurd resize range",
         [](Scene& s) {
             s.engine.resize = s.engine.resizeRandom = true;
             s.engine.resizeLeftPct = 5;
             s.engine.resizeRightPct = INT32_MIN;
         }},
    };
    for (const Case& c : cases) {
        Scene scene(30, 20, 3, 2);
        c.spoil(scene);
        scene.target.Allocate(5, 4, ie24RGB);
        scene.target.Fill(clRed);
        const auto image = PatternBitmap(30, 20, ie24RGB, 9);
        EXPECT_FALSE(scene.Render()) << c.name;
        EXPECT_EQ(scene.target.Width(), 5) << c.name;
        EXPECT_EQ(Extent(scene.target, clRed).second, 20) << c.name;
        EXPECT_TRUE(SamePixels(scene.Picture(), *image)) << c.name;
        EXPECT_TRUE(scene.progress.empty()) << c.name;
    }
    // A record without a bitmap, and the current image's own bitmap as the target.
    Scene scene(30, 20, 3, 2);
    TIplBitmap hollow = *scene.engine.image;
    hollow.bitmap = nullptr;
    scene.engine.image = &hollow;
    EXPECT_FALSE(scene.Render());
    scene.engine.image = scene.host.Record(hcGetImage);
    EXPECT_FALSE(scene.engine.RenderSlices(scene.Picture()));
    EXPECT_TRUE(SamePixels(scene.Picture(), *PatternBitmap(30, 20, ie24RGB, 9)));
}

}  // namespace
