#include "engine/SliceBands.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/TIEBitmap.h"
#include "parallel/ParallelBands.h"

namespace {

// Rows of a band: about this many bytes of the target, so that a band stays in a core's cache
// while its tiles are drawn over it.
constexpr int kBandBytes = 1 << 18;
// Bands a pass of tiles spans at least, so every core finds bands to draw.
constexpr int kPassBands = 64;

// Bands first .. last - 1, each on its own.
template <class Body>
void ForEachBand(int first, int last, Body body) {
    parallel::ParallelBands(last - first, 1, [&](int begin, int end) {
        for (int b = first + begin; b < first + end; ++b) body(b);
    });
}

bool DrawsPixels(const TSliceTile& tile, TReadable x, TReadable y) {
    return tile.dstW > 0 && tile.dstH > 0 && x.lo < x.hi && y.lo < y.hi;
}

}  // namespace

// The rows of its draws, and the taps of a tile longer than the target planned for the band's
// outputs alone.
struct TSliceBands::BandScratch {
    TDrawScratch draw;
    TAxisTaps cols, rows;
};

TSliceBands::TSliceBands(const TIEBitmap& pieces, TIEBitmap& target, const TSliceStyle& style,
                         std::vector<TSliceTile> tiles)
    : pieces_(pieces), target_(target), style_(style), tiles_(std::move(tiles)) {
    const int W = target.Width(), H = target.Height();
    bandRows_ = static_cast<int>(
        std::clamp<int64_t>(kBandBytes / std::max<int64_t>(3 * int64_t{W}, 1), 4, 64));
    bands_ = (H + bandRows_ - 1) / bandRows_;
    bandReady_.assign(static_cast<size_t>(bands_), 0);
    if (style_.fillGaps) {
        fillRow_.Allocate(W, 1, ie24RGB);
        fillRow_.Fill(style_.fillColor);
    }

    // Bucket the tiles by band, in draw order.
    std::vector<int> counts(static_cast<size_t>(bands_) + 1, 0);
    tileBands_.reserve(tiles_.size());
    for (const TSliceTile& tile : tiles_) {
        const auto [top, bottom] = RowsOf(tile);
        std::pair<int, int> range{0, 0};
        if (top < bottom) {
            range = {static_cast<int>(top / bandRows_),
                     static_cast<int>((bottom - 1) / bandRows_) + 1};
        }
        tileBands_.push_back(range);
        for (int b = range.first; b < range.second; ++b) ++counts[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < bands_; ++b) counts[b + 1] += counts[b];
    bandStart_ = counts;
    bandTiles_.resize(static_cast<size_t>(counts.back()));
    for (int t = 0; t < static_cast<int>(tiles_.size()); ++t) {
        const auto [first, last] = tileBands_[t];
        for (int b = first; b < last; ++b) bandTiles_[counts[b]++] = t;
    }
    bandNext_.assign(bandStart_.begin(), bandStart_.end() - 1);
    PlanTaps();
}

std::pair<int64_t, int64_t> TSliceBands::RowsOf(const TSliceTile& tile) const {
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    const TReadable x = ReadablePart(tile.xSrc, style_.tileW, pieces_.Width());
    const TReadable y = ReadablePart(tile.ySrc, style_.tileH, pieces_.Height());
    if (style_.mix.Draws() && DrawsPixels(tile, x, y)) {
        top = tile.dstY;
        bottom = int64_t{tile.dstY} + tile.dstH;
    }
    if (style_.drawBorder && tile.dstW != 0 && tile.dstH != 0) {
        // The pen's bands reach at most its width beyond the rectangle.
        const int64_t pen = std::max(style_.pen.Width, 1);
        const int64_t y1 = tile.dstY, y2 = y1 + tile.dstH;
        top = std::min(top, std::min(y1, y2) - pen);
        bottom = std::max(bottom, std::max(y1, y2) + pen);
    }
    return {std::max<int64_t>(top, 0), std::min<int64_t>(bottom, target_.Height())};
}

void TSliceBands::PlanTaps() {
    const int W = target_.Width(), H = target_.Height();
    // Taps for `len` outputs from `tileLen` inputs, shared by every tile of that size; a tile
    // longer than the target plans the outputs each band needs instead.
    auto shared = [&](int axis, int len, int tileLen, TReadable part,
                      int limit) -> const TAxisTaps* {
        if (len > limit) return nullptr;
        const auto [it, planned] = taps_.try_emplace({axis, len, part.lo, part.hi});
        if (planned) it->second.Plan(style_.filter, len, tileLen, part.lo, part.hi);
        return &it->second;
    };
    for (const TSliceTile& tile : tiles_) {
        const TReadable x = ReadablePart(tile.xSrc, style_.tileW, pieces_.Width());
        const TReadable y = ReadablePart(tile.ySrc, style_.tileH, pieces_.Height());
        const bool draws = style_.mix.Draws() && DrawsPixels(tile, x, y);
        colTaps_.push_back(draws ? shared(0, tile.dstW, style_.tileW, x, W) : nullptr);
        rowTaps_.push_back(draws ? shared(1, tile.dstH, style_.tileH, y, H) : nullptr);
    }
}

int TSliceBands::PassEnd(int first) const {
    int low = INT32_MAX, high = INT32_MIN, t = first;
    const int count = static_cast<int>(tiles_.size());
    while (t < count && (high <= low || high - low < kPassBands)) {
        const auto [b0, b1] = tileBands_[t++];
        if (b0 >= b1) continue;
        low = std::min(low, b0);
        high = std::max(high, b1);
    }
    return t;
}

void TSliceBands::Draw(int first, int last) {
    int low = bands_, high = 0;
    for (int t = first; t < last; ++t) {
        const auto [b0, b1] = tileBands_[t];
        if (b0 >= b1) continue;
        low = std::min(low, b0);
        high = std::max(high, b1);
    }
    if (low >= high) return;
    ForEachBand(low, high, [&](int band) { DrawBand(band, last); });
}

void TSliceBands::Finish() {
    ForEachBand(0, bands_, [&](int band) { ReadyBand(band); });
}

void TSliceBands::ReadyBand(int band) {
    if (bandReady_[band]) return;
    bandReady_[band] = 1;
    const int first = band * bandRows_, last = std::min(first + bandRows_, target_.Height());
    const size_t bytes = 3 * static_cast<size_t>(target_.Width());
    for (int row = first; row < last; ++row) {
        const uint8_t* from = style_.fillGaps ? fillRow_.ScanLine(0) : pieces_.ScanLine(row);
        std::memcpy(target_.ScanLine(row), from, bytes);
    }
}

void TSliceBands::DrawBand(int band, int lastTile) {
    ReadyBand(band);
    const int top = band * bandRows_;
    const TRect clip{0, top, target_.Width(), std::min(top + bandRows_, target_.Height())};
    TIECanvas canvas(target_);
    canvas.Brush.Style = bsClear;
    canvas.Pen = style_.pen;
    canvas.Clip = clip;
    BandScratch scratch;
    int k = bandNext_[band];
    for (; k < bandStart_[band + 1] && bandTiles_[k] < lastTile; ++k) {
        const int t = bandTiles_[k];
        const TSliceTile& tile = tiles_[t];
        DrawTile(tile, t, clip, scratch);
        if (style_.drawBorder) {
            canvas.Rectangle(tile.dstX, tile.dstY, tile.dstX + tile.dstW, tile.dstY + tile.dstH);
        }
    }
    bandNext_[band] = k;
}

void TSliceBands::DrawTile(const TSliceTile& tile, int index, const TRect& clip,
                           BandScratch& scratch) const {
    const TAxisTaps* cols = colTaps_[index];
    const TAxisTaps* rows = rowTaps_[index];
    const TReadable x = ReadablePart(tile.xSrc, style_.tileW, pieces_.Width());
    const TReadable y = ReadablePart(tile.ySrc, style_.tileH, pieces_.Height());
    if (!style_.mix.Draws() || !DrawsPixels(tile, x, y)) return;
    // A tile longer than the target: only the outputs inside this band are planned.
    if (cols == nullptr) {
        scratch.cols.Plan(style_.filter, tile.dstW, style_.tileW, x.lo, x.hi,
                          int64_t{clip.Left} - tile.dstX, int64_t{clip.Right} - tile.dstX);
        cols = &scratch.cols;
    }
    if (rows == nullptr) {
        scratch.rows.Plan(style_.filter, tile.dstH, style_.tileH, y.lo, y.hi,
                          int64_t{clip.Top} - tile.dstY, int64_t{clip.Bottom} - tile.dstY);
        rows = &scratch.rows;
    }
    if (cols->Empty() || rows->Empty()) return;
    DrawResampled(pieces_, target_, {cols, tile.xSrc, tile.dstX}, {rows, tile.ySrc, tile.dstY},
                  style_.mix, clip, scratch.draw);
}
