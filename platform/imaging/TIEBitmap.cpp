/*
 * Keeps a bitmap's pixels in one zeroed buffer whose rows are padded to 4 bytes, and makes a new
 * buffer on every change of size or format. An alpha channel, when one exists, follows each new
 * size and is refilled opaque. ScanLine maps a top-down row index onto the bottom-up buffer, and
 * the pixel accessors go through it.
 */
#include "imaging/TIEBitmap.h"

#include "imaging/IECanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// Formats outside the switch give 0 bits, so their rows have length 0 and the buffer stays empty.
int BitsPerPixel(TIEPixelFormat format) {
    switch (format) {
    case ienull: return 0;
    case ie1g: return 1;
    case ie8p:
    case ie8g: return 8;
    case ie16g: return 16;
    case ie24RGB:
    case ieCIELab: return 24;
    case ie32f:
    case ieCMYK:
    case ie32RGB: return 32;
    case ie48RGB: return 48;
    }
    return 0;
}

TIEBitmap::TIEBitmap() = default;

TIEBitmap::TIEBitmap(int width, int height, TIEPixelFormat format) {
    Allocate(width, height, format);
}

TIEBitmap::~TIEBitmap() = default;

void TIEBitmap::Allocate(int width, int height, TIEPixelFormat format) {
    // Negative sizes become 0, and every call drops the old pixels, since Reallocate always makes
    // a new zeroed buffer.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    format_ = format;
    Reallocate();
}

void TIEBitmap::SetWidth(int width) { Allocate(width, height_, format_); }
void TIEBitmap::SetHeight(int height) { Allocate(width_, height, format_); }
void TIEBitmap::SetPixelFormat(TIEPixelFormat format) { Allocate(width_, height_, format); }

void TIEBitmap::Reallocate() {
    // Rounds the row up to whole 32-bit words; for example, width 5 at 24 bits gives (120 + 31) /
    // 32 * 4 = 16 bytes. The int64 keeps width times bits from overflowing.
    rowLen_ =
        static_cast<int>((static_cast<int64_t>(width_) * BitsPerPixel(format_) + 31) / 32 * 4);
    pixels_.Reset(static_cast<size_t>(rowLen_) * height_);
    // The alpha channel loses its old values and becomes fully opaque at the new size.
    if (alpha_ != nullptr) {
        alpha_->Allocate(width_, height_, ie8g);
        alpha_->Fill(255);
    }
}

uint8_t* TIEBitmap::ScanLine(int row) {
    // Shares the bounds check of the const overload; the cast is allowed because this object
    // itself is not const.
    return const_cast<uint8_t*>(std::as_const(*this).ScanLine(row));
}

const uint8_t* TIEBitmap::ScanLine(int row) const {
    if (row < 0 || row >= height_ || pixels_.empty()) return nullptr;
    // Row 0 is stored last; with height 3, row 0 starts at 2 * rowLen_.
    return pixels_.data() + static_cast<size_t>(height_ - 1 - row) * rowLen_;
}

TIEBitmap* TIEBitmap::AlphaChannel() {
    if (alpha_ == nullptr) {
        alpha_ = std::make_unique<TIEBitmap>(width_, height_, ie8g);
        alpha_->Fill(255);
    }
    return alpha_.get();
}

TIECanvas& TIEBitmap::IECanvas() {
    if (canvas_ == nullptr) canvas_ = std::make_unique<TIECanvas>(*this);
    return *canvas_;
}

void TIEBitmap::Fill(double value) {
    if (pixels_.empty()) return;
    const int bpp = BitsPerPixel(format_);
    // One row is built pixel by pixel, the others are copies of it.
    auto fillRows = [&](const uint8_t* pixel, size_t size) {
        uint8_t* first = pixels_.data();
        for (int x = 0; x < width_; ++x) std::memcpy(first + x * size, pixel, size);
        for (int row = 1; row < height_; ++row) {
            std::memcpy(first + static_cast<size_t>(row) * rowLen_, first,
                        static_cast<size_t>(rowLen_));
        }
    };
    switch (format_) {
    case ie24RGB:
    case ie32RGB: {
        // The double is truncated to an integer TColor; ie32RGB also writes the fourth byte as 0.
        const auto c = static_cast<TColor>(static_cast<int64_t>(value));
        const uint8_t pixel[4] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
        fillRows(pixel, static_cast<size_t>(bpp / 8));
        return;
    }
    case ie8g:
    case ie8p: {
        const auto v = static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
        std::fill(pixels_.begin(), pixels_.end(), v);
        return;
    }
    case ie16g: {
        const auto v = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
        fillRows(reinterpret_cast<const uint8_t*>(&v), sizeof v);
        return;
    }
    case ie32f: {
        const auto v = static_cast<float>(value);
        fillRows(reinterpret_cast<const uint8_t*>(&v), sizeof v);
        return;
    }
    // Every bit is set for any nonzero value.
    case ie1g: std::fill(pixels_.begin(), pixels_.end(), value != 0.0 ? 0xFF : 0x00); return;
    default:
        std::fill(pixels_.begin(), pixels_.end(),
                  static_cast<uint8_t>(static_cast<int64_t>(value) & 0xFF));
        return;
    }
}

TColor TIEBitmap::PixelColor(int x, int row) const {
    const uint8_t* p = ScanLine(row);
    // Returns 0 for a row or column outside the picture and for any format but ie24RGB.
    if (p == nullptr || format_ != ie24RGB || x < 0 || x >= width_) return 0;
    p += 3 * x;
    return RGB(p[2], p[1], p[0]);
}

void TIEBitmap::SetPixelColor(int x, int row, TColor color) {
    uint8_t* p = ScanLine(row);
    if (p == nullptr || format_ != ie24RGB || x < 0 || x >= width_) return;
    p += 3 * x;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}
