// The tiles of one grid slice render drawn into the target in horizontal bands of rows, the
// bands on every core. Each band readies its rows (the fill colour or the source picture) and
// then draws, clipped to itself, every tile and border that reaches it in the order the
// generator placed them, so every pixel sees the same writes in the same order as drawing the
// tiles one by one over the whole target. Taps are planned once per tile size, before any
// band runs.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "imaging/IECanvas.h"
#include "imaging/ResampledDraw.h"
#include "imaging/TIEBitmap.h"

// Where the generator placed one tile: its source cell and its destination rectangle.
struct TSliceTile {
    int32_t xSrc, ySrc;
    int32_t dstX, dstY, dstW, dstH;
};

// What every tile is drawn with.
struct TSliceStyle {
    int32_t tileW, tileH;
    TResampleFilter filter;
    TDrawMix mix;
    bool drawBorder;
    TIEPen pen;
    bool fillGaps;
    TColor fillColor;
};

class TSliceBands {
public:
    // `pieces` and `target` are distinct ie24RGB bitmaps of one size.
    TSliceBands(const TIEBitmap& pieces, TIEBitmap& target, const TSliceStyle& style,
                std::vector<TSliceTile> tiles);

    // One past the last tile of the pass that starts at `first`: enough rows that every core
    // has bands to draw.
    int PassEnd(int first) const;
    // Draws tiles first .. last - 1 over tiles 0 .. first - 1, which are drawn already.
    void Draw(int first, int last);
    // Readies the rows that no tile reached.
    void Finish();

private:
    // Rows first .. last - 1 of the target that tile t may write (empty when first >= last).
    std::pair<int64_t, int64_t> RowsOf(const TSliceTile& tile) const;
    // What the draws of one band work in.
    struct BandScratch;

    void PlanTaps();
    void DrawBand(int band, int lastTile);
    void ReadyBand(int band);
    void DrawTile(const TSliceTile& tile, int index, const TRect& clip, BandScratch& scratch) const;

    const TIEBitmap& pieces_;
    TIEBitmap& target_;
    TSliceStyle style_;
    std::vector<TSliceTile> tiles_;
    int bandRows_ = 1;
    int bands_ = 0;
    // Tiles reaching band b, in draw order: bandTiles_[bandStart_[b] .. bandStart_[b + 1]).
    std::vector<int> bandStart_, bandTiles_;
    // Per band: the next of its tiles to draw, and whether its rows are ready.
    std::vector<int> bandNext_;
    std::vector<uint8_t> bandReady_;
    // Per tile: its band range, and its column and row taps (null: planned per band, for a
    // tile longer than the target along that axis).
    std::vector<std::pair<int, int>> tileBands_;
    std::vector<const TAxisTaps*> colTaps_, rowTaps_;
    // Taps by (axis, destination length, readable part).
    std::map<std::tuple<int, int, int, int>, TAxisTaps> taps_;
    TIEBitmap fillRow_;
};
