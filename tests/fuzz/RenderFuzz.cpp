// Rendering between bitmaps with random rectangles, pixel formats, alpha channels, filters,
// operations, transparencies and opacities.
// Oracles: the drawn bitmap is never written; nothing outside the destination rectangle
// changes; a draw that cannot draw (a format other than ie24RGB, a bitmap drawn into itself,
// an empty rectangle, no strength, an operation beyond the table, an alpha channel of another
// size) changes nothing; an opaque normal draw with rfNone at the source's own size copies the
// source rectangle.
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "imaging/TIEBitmap.h"
#include "support/RecordLies.h"

namespace {

// Pixel bytes of row `row`, columns x0 .. x1 - 1, of an ie24RGB bitmap.
std::vector<uint8_t> Pixels(const TIEBitmap& b, int row, int64_t x0, int64_t x1) {
    const uint8_t* p = b.ScanLine(row);
    return {p + 3 * x0, p + 3 * x1};
}

struct Rect {
    int64_t left, top, right, bottom;
    bool Contains(int64_t x, int64_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const TIEPixelFormat formats[] = {ie24RGB, ie24RGB, ie24RGB, ie8g, ie32f, ie32RGB};
    TIEBitmap src(in.ConsumeIntegralInRange(0, 20), in.ConsumeIntegralInRange(0, 20),
                  in.PickValueInArray(formats));
    FillBytes(in, src);
    bool alphaFits = true;
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        TIEBitmap& alpha = *src.AlphaChannel();
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            alpha.Allocate(in.ConsumeIntegralInRange(0, 21), in.ConsumeIntegralInRange(0, 21),
                           in.PickValueInArray({ie8g, ie24RGB}));
            alphaFits = alpha.PixelFormat() == ie8g && alpha.Width() == src.Width() &&
                        alpha.Height() == src.Height();
        }
        FillBytes(in, alpha);
    }
    TIEBitmap other(in.ConsumeIntegralInRange(0, 20), in.ConsumeIntegralInRange(0, 20),
                    in.PickValueInArray(formats));
    FillBytes(in, other);
    TIEBitmap& dest = in.ConsumeIntegralInRange(0, 15) == 0 ? src : other;

    const int xDst = Wild<int32_t>(in, -25, 25), yDst = Wild<int32_t>(in, -25, 25);
    const int dxDst = Wild<int32_t>(in, -2, 40), dyDst = Wild<int32_t>(in, -2, 40);
    const int xSrc = Wild<int32_t>(in, -25, 25), ySrc = Wild<int32_t>(in, -25, 25);
    const int dxSrc = Wild<int32_t>(in, -2, 40), dySrc = Wild<int32_t>(in, -2, 40);
    const int transparency = Wild<int32_t>(in, 0, 255);
    const auto filter =
        static_cast<TResampleFilter>(Wild<uint8_t>(in, 0, kResampleFilterCount - 1));
    const auto operation =
        static_cast<TIERenderOperation>(Wild<uint8_t>(in, 0, kRenderOperationCount - 1));
    const double opacity = in.ConsumeBool() ? 1.0 : in.ConsumeFloatingPoint<double>();
    const bool plainDraw = in.ConsumeIntegralInRange(0, 7) == 0;

    const auto srcBefore = ImageBytes(&src);
    const auto destBefore = ImageBytes(&dest);
    const bool formatsDraw =
        src.PixelFormat() == ie24RGB && dest.PixelFormat() == ie24RGB && &dest != &src;
    Rect area;
    bool draws = formatsDraw;
    if (plainDraw) {
        src.DrawToTIEBitmap(dest, xDst, yDst);
        area = {xDst, yDst, int64_t{xDst} + src.Width(), int64_t{yDst} + src.Height()};
    } else {
        src.RenderToTIEBitmapEx(dest, xDst, yDst, dxDst, dyDst, xSrc, ySrc, dxSrc, dySrc,
                                transparency, filter, operation, opacity);
        area = {xDst, yDst, int64_t{xDst} + dxDst, int64_t{yDst} + dyDst};
        draws = draws && dxDst > 0 && dyDst > 0 && dxSrc > 0 && dySrc > 0 && transparency > 0 &&
                opacity > 0.0 && operation < kRenderOperationCount && alphaFits;
    }

    if (&dest != &src) FUZZ_CHECK(ImageBytes(&src) == srcBefore);
    if (!draws) {
        FUZZ_CHECK(ImageBytes(&dest) == destBefore);
        return 0;
    }
    // Outside the destination rectangle every pixel is as it was.
    TIEBitmap before(dest.Width(), dest.Height(), ie24RGB);
    const uint8_t* old = destBefore.data() + 3 * sizeof(int32_t);
    std::copy(old, old + static_cast<size_t>(dest.RowLen()) * dest.Height(), before.Bits());
    for (int y = 0; y < dest.Height(); ++y) {
        for (int x = 0; x < dest.Width(); ++x) {
            if (area.Contains(x, y)) continue;
            FUZZ_CHECK(Pixels(dest, y, x, x + 1) == Pixels(before, y, x, x + 1));
        }
    }
    // An opaque normal draw at the source's own size with no filter copies the rectangle.
    const bool copies =
        filter == rfNone && operation == ielNormal && transparency >= 255 && opacity >= 1.0 &&
        dxDst == dxSrc && dyDst == dySrc && src.AlphaChannelOrNull() == nullptr && xSrc >= 0 &&
        ySrc >= 0 && int64_t{xSrc} + dxSrc <= src.Width() && int64_t{ySrc} + dySrc <= src.Height();
    if (!plainDraw && copies) {
        for (int y = std::max(0, yDst); y < std::min<int64_t>(dest.Height(), area.bottom); ++y) {
            const int64_t x0 = std::max(0, xDst), x1 = std::min<int64_t>(dest.Width(), area.right);
            if (x1 <= x0) break;
            FUZZ_CHECK(Pixels(dest, y, x0, x1) == Pixels(src, static_cast<int>(y - yDst + ySrc),
                                                         x0 - xDst + xSrc, x1 - xDst + xSrc));
        }
    }
    return 0;
}
