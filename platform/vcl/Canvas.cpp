// Shapes, pixels and bitmaps of TCanvas, written pixel by pixel into the image's scan lines
// so that every result is exact without a display.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vcl/Graphics.h"

namespace {

// Hatch patterns, one byte per row of an 8 x 8 cell; bit x set where the line passes.
// Index: brush style - bsHorizontal.
constexpr std::array<std::array<uint8_t, 8>, 6> kHatch = {{
    {0xFF, 0, 0, 0, 0, 0, 0, 0},                       // horizontal: row 0
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // vertical: column 0
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // "\": x - y = 0 (mod 8)
    {0x01, 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02},  // "/": x + y = 0 (mod 8)
    {0xFF, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // cross: both straight lines
    {0x01, 0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82},  // diagonal cross: both diagonals
}};

bool HatchHit(TBrushStyle style, int x, int y) {
    return (kHatch[style - bsHorizontal][y & 7] >> (x & 7)) & 1;
}

}  // namespace

QRgb ColorToRgb(TColor color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

TColor RgbToColor(QRgb rgb) {
    return RGB(static_cast<uint8_t>(qRed(rgb)), static_cast<uint8_t>(qGreen(rgb)),
               static_cast<uint8_t>(qBlue(rgb)));
}

void TCanvas::Put(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = ColorToRgb(color);
}

void TCanvas::SetPixel(int x, int y, TColor color) { Put(x, y, color); }

TColor TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return clNone;
    return RgbToColor(reinterpret_cast<const QRgb*>(image_->constScanLine(y))[x]);
}

void TCanvas::FillSpan(int y, int x0, int x1) {
    if (Brush.Style == bsClear || y < 0 || y >= image_->height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image_->width());
    auto* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
    const QRgb rgb = ColorToRgb(Brush.Color);
    for (int x = x0; x < x1; ++x)
        if (Brush.Style == bsSolid || HatchHit(Brush.Style, x, y)) row[x] = rgb;
}

void TCanvas::FillArea(int left, int top, int right, int bottom) {
    for (int y = std::max(top, 0); y < std::min(bottom, image_->height()); ++y)
        FillSpan(y, left, right);
}

namespace {

// Solid colour over columns left..right-1, rows top..bottom-1, clipped.
void SolidArea(QImage& image, int left, int top, int right, int bottom, TColor color) {
    const QRgb rgb = ColorToRgb(color);
    const int x0 = std::max(left, 0), x1 = std::min(right, image.width());
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x1; ++x) row[x] = rgb;
    }
}

}  // namespace

void TCanvas::FillRect(const TRect& r) { FillArea(r.Left, r.Top, r.Right, r.Bottom); }

// An empty or inverted rectangle draws nothing. The outline is Pen.Width pixels thick, inside.
void TCanvas::Rectangle(const TRect& r) {
    if (Pen.Style == psClear) {
        FillArea(r.Left, r.Top, r.Right - 1, r.Bottom - 1);
        return;
    }
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    const int w = std::max(Pen.Width, 1);
    TRect ring = r;
    for (int i = 0; i < w && ring.Right > ring.Left && ring.Bottom > ring.Top; ++i) {
        SolidArea(*image_, ring.Left, ring.Top, ring.Right, ring.Top + 1, Pen.Color);
        SolidArea(*image_, ring.Left, ring.Bottom - 1, ring.Right, ring.Bottom, Pen.Color);
        SolidArea(*image_, ring.Left, ring.Top, ring.Left + 1, ring.Bottom, Pen.Color);
        SolidArea(*image_, ring.Right - 1, ring.Top, ring.Right, ring.Bottom, Pen.Color);
        ring = {ring.Left + 1, ring.Top + 1, ring.Right - 1, ring.Bottom - 1};
    }
    FillArea(ring.Left, ring.Top, ring.Right, ring.Bottom);
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    QImage& image = *canvas.image_;
    for (int i = 0; i < width; ++i) {
        const TRect& r = rect;
        SolidArea(image, r.Left, r.Top, r.Right - 1, r.Top + 1, topLeft);
        SolidArea(image, r.Left, r.Top, r.Left + 1, r.Bottom - 1, topLeft);
        SolidArea(image, r.Right - 1, r.Top, r.Right, r.Bottom, bottomRight);
        SolidArea(image, r.Left, r.Bottom - 1, r.Right, r.Bottom, bottomRight);
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
}

// Bresenham from 'from' towards 'to', the end point left out.
void TCanvas::PenLine(TPoint from, TPoint to) {
    if (Pen.Style == psClear) return;
    if (std::max(from.X, to.X) < 0 || std::max(from.Y, to.Y) < 0 ||
        std::min(from.X, to.X) >= image_->width() || std::min(from.Y, to.Y) >= image_->height())
        return;  // wholly outside: nothing to paint
    int64_t x = from.X, y = from.Y;
    const int64_t dx = std::llabs(int64_t{to.X} - x), dy = -std::llabs(int64_t{to.Y} - y);
    const int sx = x < to.X ? 1 : -1, sy = y < to.Y ? 1 : -1;
    int64_t err = dx + dy;
    while (x != to.X || y != to.Y) {
        Put(static_cast<int>(x), static_cast<int>(y), Pen.Color);
        const int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TCanvas::LineTo(int x, int y) {
    PenLine(penPos_, {x, y});
    penPos_ = {x, y};
}

// Even-odd fill of the pixels whose integer coordinates lie inside or on the outline (the
// pen's lines run through the same points), then the closed outline.
void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2) return;
    if (Brush.Style != bsClear) {
        int top = points[0].Y, bottom = points[0].Y;
        for (const TPoint& p : points) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        const double limit = image_->width() + 1.0;
        std::vector<double> xs;
        for (int y = std::max(top, 0); y <= std::min(bottom, image_->height() - 1); ++y) {
            xs.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const TPoint a = points[i], b = points[(i + 1) % points.size()];
                if ((a.Y <= y) == (b.Y <= y)) continue;
                xs.push_back(a.X + double(y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double from = std::clamp(std::ceil(xs[i]), -1.0, limit);
                const double to = std::clamp(std::floor(xs[i + 1]) + 1, -1.0, limit);
                FillSpan(y, static_cast<int>(from), static_cast<int>(to));
            }
        }
    }
    for (size_t i = 0; i < points.size(); ++i) PenLine(points[i], points[(i + 1) % points.size()]);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    auto invert = [this](int x, int y) {
        if ((x + y) % 2 != 0) return;
        const TColor c = Pixel(x, y);
        if (c != clNone) Put(x, y, c ^ 0xFFFFFF);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 > r.Top) invert(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 > r.Left) invert(r.Right - 1, y);
    }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    const QImage& src = bitmap.Image();
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= image_->height()) continue;
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(image_->scanLine(dy));
        for (int sx = std::max(0, -x); sx < src.width() && x + sx < image_->width(); ++sx)
            to[x + sx] = from[sx];
    }
}

void TCanvas::Lock() {
    lock_.lock();
    ++lockCount_;
}

void TCanvas::Unlock() {
    if (lockCount_ == 0) return;
    --lockCount_;
    lock_.unlock();
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    QImage next;
    if (width > 0 && height > 0) {
        next = QImage(width, height, QImage::Format_RGB32);
        next.fill(ColorToRgb(clWhite));
        const int w = std::min(width, image_.width());
        for (int y = 0; y < std::min(height, image_.height()); ++y)
            std::memcpy(next.scanLine(y), image_.constScanLine(y), size_t(w) * sizeof(QRgb));
    }
    image_ = std::move(next);
}
