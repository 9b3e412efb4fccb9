// The imaging pack's bitmap: one contiguous bottom-up pixel buffer, rows padded to 4 bytes,
// ScanLine(0) the top row of the picture at the highest address, and an optional 8-bit alpha
// channel of the same size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "imaging/Render.h"
#include "imaging/ZeroedBuffer.h"
#include "vcl/Types.h"

enum TIEPixelFormat : int32_t {
    ienull,
    ie1g,      // 1 bit gray (black and white)
    ie8p,      // 8 bit palette index
    ie8g,      // 8 bit gray
    ie16g,     // 16 bit gray
    ie24RGB,   // 8 bits each of B, G, R
    ie32f,     // 32 bit float gray
    ieCMYK,    // 8 bits each of C, M, Y, K
    ie48RGB,   // 16 bits each of R, G, B
    ieCIELab,  // 8 bits each of L, a, b
    ie32RGB,   // 8 bits each of B, G, R, A
};

int BitsPerPixel(TIEPixelFormat format);

class TIECanvas;

class TIEBitmap {
public:
    TIEBitmap();
    TIEBitmap(int width, int height, TIEPixelFormat format);
    virtual ~TIEBitmap();
    TIEBitmap(const TIEBitmap&) = delete;
    TIEBitmap& operator=(const TIEBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TIEPixelFormat PixelFormat() const { return format_; }
    int BitCount() const { return BitsPerPixel(format_); }
    // Bytes per stored row, a multiple of 4.
    int RowLen() const { return rowLen_; }

    // Each setter reallocates the pixels (zeroed); the alpha channel follows the size.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetPixelFormat(TIEPixelFormat format);
    void Allocate(int width, int height, TIEPixelFormat format);

    // Row `row` of the picture, 0 at the top; null outside the picture.
    uint8_t* ScanLine(int row);
    const uint8_t* ScanLine(int row) const;
    uint8_t* Bits() { return pixels_.data(); }
    const uint8_t* Bits() const { return pixels_.data(); }

    bool HasAlphaChannel() const { return alpha_ != nullptr; }
    // The ie8g alpha channel, created fully opaque (255) when the bitmap has none.
    TIEBitmap* AlphaChannel();
    const TIEBitmap* AlphaChannelOrNull() const { return alpha_.get(); }
    void RemoveAlphaChannel() { alpha_.reset(); }

    // Every pixel takes the value: a TColor for ie24RGB and ie32RGB, the gray level for gray
    // formats, the float for ie32f, the low byte repeated for the rest.
    void Fill(double value);

    // Draws the source rectangle of this bitmap scaled into the destination rectangle of
    // `dest` with the filter, clipped to `dest`, mixing by the operation:
    // result = dst + (op(src, dst) - dst) * transparency / 255 * opacity, weighted further by
    // this bitmap's alpha channel where it has one. Only source pixels inside both the source
    // rectangle and this bitmap are read; destination pixels whose sample point falls outside
    // them are left alone. Draws nothing unless both bitmaps are ie24RGB and distinct, both
    // rectangles have positive sizes and an alpha channel of this bitmap is ie8g of its size.
    void RenderToTIEBitmapEx(TIEBitmap& dest, int xDst, int yDst, int dxDst, int dyDst, int xSrc,
                             int ySrc, int dxSrc, int dySrc, int transparency,
                             TResampleFilter filter, TIERenderOperation operation,
                             double opacity) const;
    // The whole bitmap's colour, unscaled and opaque (the alpha channel is not used), at
    // (x, y) of `dest`, clipped; both ie24RGB.
    void DrawToTIEBitmap(TIEBitmap& dest, int x, int y) const;

    // The canvas drawing into this bitmap, created on first use and kept with it.
    TIECanvas& IECanvas();

    // Colour of a pixel of an ie24RGB bitmap as TColor (test and host convenience).
    TColor PixelColor(int x, int row) const;
    void SetPixelColor(int x, int row, TColor color);

private:
    void Reallocate();

    int width_ = 0;
    int height_ = 0;
    TIEPixelFormat format_ = ie24RGB;
    int rowLen_ = 0;
    ZeroedBuffer pixels_;
    std::unique_ptr<TIEBitmap> alpha_;
    std::unique_ptr<TIECanvas> canvas_;
};
