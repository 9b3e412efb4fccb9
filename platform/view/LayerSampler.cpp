#include "view/LayerSampler.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/TIEBitmap.h"
#include "view/ViewGeometry.h"

namespace {

using RowSampler = void (*)(const uint8_t* row, const int32_t* offsets, int count, QRgb* out);

template <class ReadPixel>
void SampleRow(const uint8_t* row, const int32_t* offsets, int count, QRgb* out) {
    for (int i = 0; i < count; ++i) out[i] = ReadPixel()(row + offsets[i]);
}

struct ReadBgr {
    QRgb operator()(const uint8_t* p) const { return qRgb(p[2], p[1], p[0]); }
};
struct ReadGray {
    QRgb operator()(const uint8_t* p) const { return qRgb(p[0], p[0], p[0]); }
};

struct DrawableFormat {
    TIEPixelFormat format;
    int bytesPerPixel;
    RowSampler sample;
};

constexpr DrawableFormat kDrawable[] = {
    {ie24RGB, 3, SampleRow<ReadBgr>},
    {ie8g, 1, SampleRow<ReadGray>},
};

const DrawableFormat* FindDrawable(TIEPixelFormat format) {
    for (const DrawableFormat& entry : kDrawable) {
        if (entry.format == format) return &entry;
    }
    return nullptr;
}

// Source index of display position c when `length` source pixels are shown as `shown`.
int SourceIndex(int c, int length, int shown) {
    const int64_t index = (2 * static_cast<int64_t>(c) + 1) * length / (2 * int64_t{shown});
    return static_cast<int>(std::min<int64_t>(index, length - 1));
}

}  // namespace

bool SampleLayer(const TIEBitmap& bitmap, double zoom, QPoint origin, QImage& target) {
    const DrawableFormat* format = FindDrawable(bitmap.PixelFormat());
    const int w = bitmap.Width(), h = bitmap.Height();
    if (format == nullptr || w <= 0 || h <= 0 || target.format() != QImage::Format_RGB32) {
        return false;
    }
    const int shownW = ScaledLength(w, zoom), shownH = ScaledLength(h, zoom);
    // The part of the scaled bitmap inside the target, in display coordinates of the bitmap.
    const int c0 = std::max(0, -origin.x()), c1 = std::min(shownW, target.width() - origin.x());
    const int r0 = std::max(0, -origin.y()), r1 = std::min(shownH, target.height() - origin.y());
    if (c0 >= c1 || r0 >= r1) return true;

    std::vector<int32_t> offsets(static_cast<size_t>(c1 - c0));
    for (int c = c0; c < c1; ++c) {
        offsets[c - c0] = SourceIndex(c, w, shownW) * format->bytesPerPixel;
    }
    for (int r = r0; r < r1; ++r) {
        const uint8_t* row = bitmap.ScanLine(SourceIndex(r, h, shownH));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(origin.y() + r)) + origin.x() + c0;
        format->sample(row, offsets.data(), c1 - c0, out);
    }
    return true;
}
