// Rendering between bitmaps. The source rectangle is resampled into the destination rectangle
// (clipped to the destination, reading only source pixels inside both the rectangle and the
// bitmap) and rounded to 8 bits, then every pixel is mixed as
//   result = dst + (op(src, dst) - dst) * transparency / 255 * opacity * alpha / 255
// with alpha the source's resampled alpha channel (255 without one).
#include <algorithm>
#include <cstdint>

#include "imaging/Resample.h"
#include "imaging/ResampledDraw.h"
#include "imaging/TIEBitmap.h"
#include "parallel/ParallelBands.h"

void TIEBitmap::RenderToTIEBitmapEx(TIEBitmap& dest, int xDst, int yDst, int dxDst, int dyDst,
                                    int xSrc, int ySrc, int dxSrc, int dySrc, int transparency,
                                    TResampleFilter filter, TIERenderOperation operation,
                                    double opacity) const {
    if (PixelFormat() != ie24RGB || dest.PixelFormat() != ie24RGB || &dest == this) return;
    const TDrawMix mix = MixOf(*this, transparency, operation, opacity);
    if (!mix.Draws()) return;
    // Only the outputs that land inside the destination are planned.
    const TReadable x = ReadablePart(xSrc, dxSrc, Width());
    const TReadable y = ReadablePart(ySrc, dySrc, Height());
    TAxisTaps cols, rows;
    cols.Plan(filter, dxDst, dxSrc, x.lo, x.hi, -int64_t{xDst}, int64_t{dest.Width()} - xDst);
    rows.Plan(filter, dyDst, dySrc, y.lo, y.hi, -int64_t{yDst}, int64_t{dest.Height()} - yDst);
    if (cols.Empty() || rows.Empty()) return;
    const TDrawAxis colAxis{&cols, xSrc, xDst}, rowAxis{&rows, ySrc, yDst};
    const int top = yDst + rows.begin, height = rows.end - rows.begin;
    // Each band of rows works in rows of its own.
    auto drawRows = [&](int first, int last) {
        TDrawScratch scratch;
        DrawResampled(*this, dest, colAxis, rowAxis, mix,
                      {0, top + first, dest.Width(), top + last}, scratch);
    };

    // Output rows are independent: large draws run in bands of rows on several threads.
    constexpr int64_t kParallelPixels = 1 << 15;
    if (int64_t{cols.end - cols.begin} * height < kParallelPixels) {
        drawRows(0, height);
        return;
    }
    parallel::ParallelBands(height, 16, drawRows);
}

void TIEBitmap::DrawToTIEBitmap(TIEBitmap& dest, int x, int y) const {
    if (PixelFormat() != ie24RGB || dest.PixelFormat() != ie24RGB || &dest == this) return;
    const int64_t x0 = std::max<int64_t>(x, 0),
                  x1 = std::min<int64_t>(int64_t{x} + Width(), dest.Width());
    const int64_t y0 = std::max<int64_t>(y, 0),
                  y1 = std::min<int64_t>(int64_t{y} + Height(), dest.Height());
    if (x1 <= x0) return;  // no column in common
    for (int64_t row = y0; row < y1; ++row) {
        const uint8_t* in = ScanLine(static_cast<int>(row - y)) + 3 * (x0 - x);
        std::copy(in, in + 3 * (x1 - x0), dest.ScanLine(static_cast<int>(row)) + 3 * x0);
    }
}
