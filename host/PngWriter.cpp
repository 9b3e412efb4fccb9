/*
 * Encodes a 24-bit bitmap, with its optional 8-bit alpha, as one PNG. Rows are split into bands of
 * about 1 MiB of filtered data, and each band is filtered and raw-deflated independently on the
 * parallel workers. The writer then emits the signature and IHDR, one IDAT per band, and IEND.
 * Only the first band gets the zlib header and only the last gets the trailer, which is the
 * Adler-32 combined from every band's sum. Any check or zlib failure returns false.
 */
#include "host/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <QIODevice>

#include "imaging/TIEBitmap.h"
#include "parallel/ParallelBands.h"

namespace {

constexpr int kLevel = 1;                       // zlib's fastest real compression
// Example: width 1000 with alpha gives lines of 4001 bytes and 262 rows per band, so a 1000-row
// picture makes 4 bands.
constexpr size_t kBandBytes = size_t{1} << 20;  // about 1 MiB of filtered rows per band
constexpr uint8_t kFilterUp = 2;                // filtered[i] = row[i] - above[i]

// One slice of rows, [firstRow, endRow), compressed on its own; rawBytes is needed to combine the
// Adler-32 sums in row order.
struct Band {
    int firstRow = 0;
    int endRow = 0;
    std::string deflated;  // raw deflate, ending on a byte boundary
    uLong adler = 0;       // Adler-32 of the filtered rows
    size_t rawBytes = 0;
};

// PNG stores chunk lengths, sizes and CRCs most significant byte first.
void PutBigEndian(std::string& out, uint32_t value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// The bytes a PNG pixel takes: R, G, B and, with an alpha channel, A.
int PngChannels(const TIEBitmap& image) { return image.HasAlphaChannel() ? 4 : 3; }

// One filtered scan line: the filter byte, then R, G, B (and A) per pixel minus the pixel
// above (a row of zeros above the top row).
void FilterRow(const TIEBitmap& image, int row, uint8_t* out) {
    out[0] = kFilterUp;
    uint8_t* px = out + 1;
    const int width = image.Width();
    const uint8_t* bgr = image.ScanLine(row);
    // The top row has no row above, so its bytes go out unchanged; that matches "Up" with an
    // implicit row of zeros.
    const uint8_t* aboveBgr = row > 0 ? image.ScanLine(row - 1) : nullptr;
    const TIEBitmap* alpha = image.AlphaChannelOrNull();
    const int step = alpha != nullptr ? 4 : 3;
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = bgr + 3 * x;
        uint8_t* o = px + step * x;
        if (aboveBgr == nullptr) {
            // The bitmap stores B, G, R, and PNG wants R, G, B, hence the reversed indices.
            o[0] = p[2], o[1] = p[1], o[2] = p[0];
        } else {
            const uint8_t* q = aboveBgr + 3 * x;
            // The subtraction wraps modulo 256, which is what the PNG Up filter expects the
            // decoder to undo.
            o[0] = static_cast<uint8_t>(p[2] - q[2]);
            o[1] = static_cast<uint8_t>(p[1] - q[1]);
            o[2] = static_cast<uint8_t>(p[0] - q[0]);
        }
    }
    if (alpha == nullptr) return;
    const uint8_t* a = alpha->ScanLine(row);
    const uint8_t* aboveA = row > 0 ? alpha->ScanLine(row - 1) : nullptr;
    for (int x = 0; x < width; ++x) {
        // Alpha is filled in a second pass into the fourth byte of each pixel left free by step 4.
        px[4 * x + 3] = static_cast<uint8_t>(a[x] - (aboveA != nullptr ? aboveA[x] : 0));
    }
}

bool DeflateBand(const TIEBitmap& image, Band& band, bool last) {
    const size_t lineBytes = 1 + PngChannels(image) * static_cast<size_t>(image.Width());
    std::vector<uint8_t> line(lineBytes);
    z_stream zs{};
    // Window bits -15 give a raw deflate stream with no zlib header or trailer, so the bands can
    // be concatenated.
    if (deflateInit2(&zs, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    band.rawBytes = lineBytes * static_cast<size_t>(band.endRow - band.firstRow);
    // The output buffer is sized from deflateBound plus a margin so the whole band fits without
    // ever draining it.
    band.deflated.resize(deflateBound(&zs, band.rawBytes) + 16);
    zs.next_out = reinterpret_cast<Bytef*>(band.deflated.data());
    zs.avail_out = static_cast<uInt>(band.deflated.size());
    // The running Adler-32 covers the uncompressed filtered bytes, exactly what zlib's trailer
    // must check.
    band.adler = adler32(0, nullptr, 0);
    bool ok = true;
    for (int row = band.firstRow; row < band.endRow && ok; ++row) {
        FilterRow(image, row, line.data());
        band.adler = adler32(band.adler, line.data(), static_cast<uInt>(lineBytes));
        zs.next_in = line.data();
        zs.avail_in = static_cast<uInt>(lineBytes);
        // A sync flush ends a middle band on a byte boundary without ending the stream, and only
        // the final band finishes it. A one-band image uses Z_FINISH on its last row.
        const int flush = row + 1 < band.endRow ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
        const int result = deflate(&zs, flush);
        ok = result == Z_OK || result == Z_STREAM_END;
    }
    // Shrinks the buffer to the bytes deflate actually produced.
    band.deflated.resize(band.deflated.size() - zs.avail_out);
    deflateEnd(&zs);
    return ok && zs.avail_in == 0;
}

// A chunk is length, four-byte type, data, then CRC-32 over type and data but not the length.
bool WriteChunk(QIODevice& device, const char* type, const std::string& data) {
    std::string chunk;
    PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
    chunk.append(type, 4);
    chunk += data;
    const auto* typed = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    // crc32 starts after the length field, four bytes into the chunk.
    PutBigEndian(chunk, static_cast<uint32_t>(crc32(0, typed, static_cast<uInt>(data.size() + 4))));
    return device.write(chunk.data(), static_cast<qint64>(chunk.size())) ==
           static_cast<qint64>(chunk.size());
}

}  // namespace

bool WritePng(const TIEBitmap& image, QIODevice& device) {
    if (image.PixelFormat() != ie24RGB || image.Width() <= 0 || image.Height() <= 0) return false;
    const TIEBitmap* alpha = image.AlphaChannelOrNull();
    if (alpha != nullptr && (alpha->PixelFormat() != ie8g || alpha->Width() != image.Width() ||
                             alpha->Height() != image.Height())) {
        return false;
    }
    const size_t lineBytes = 1 + PngChannels(image) * static_cast<size_t>(image.Width());
    const int rowsPerBand = static_cast<int>(std::max<size_t>(1, kBandBytes / lineBytes));
    // The count rounds up. Example: 1000 rows at 262 per band gives (1000+261)/262 = 4.
    std::vector<Band> bands((image.Height() + rowsPerBand - 1) / rowsPerBand);
    for (size_t i = 0; i < bands.size(); ++i) {
        bands[i].firstRow = static_cast<int>(i) * rowsPerBand;
        bands[i].endRow = std::min(image.Height(), bands[i].firstRow + rowsPerBand);
    }
    // A char per band rather than vector<bool>: vector<bool> packs bits, so concurrent writes to
    // neighbouring elements would race.
    std::vector<char> bandOk(bands.size(), 0);
    const int count = static_cast<int>(bands.size());
    parallel::ParallelBands(count, 1, [&](int begin, int end) {
        // Each band knows whether it is the last, so only that one writes the final deflate block.
        for (int i = begin; i < end; ++i) bandOk[i] = DeflateBand(image, bands[i], i + 1 == count);
    });
    for (char ok : bandOk) {
        if (!ok) return false;
    }

    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(image.Width()));
    PutBigEndian(header, static_cast<uint32_t>(image.Height()));
    // 8 bits, RGB (2) or RGB with alpha (6), deflate, filters, no interlace.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    // Byte 9 of the IHDR data is the colour type, after width, height and bit depth (4+4+1 bytes).
    if (alpha != nullptr) header[9] = '\x06';
    if (device.write("\x89PNG\r\n\x1a\n", 8) != 8 || !WriteChunk(device, "IHDR", header)) {
        return false;
    }
    // The zlib stream: its header (fastest level), the bands, the combined Adler-32.
    uLong adler = bands[0].adler;
    for (size_t i = 1; i < bands.size(); ++i) {
        // Each band's sum is folded in with its raw length, giving the sum of all filtered rows in
        // order.
        adler = adler32_combine(adler, bands[i].adler, static_cast<z_off_t>(bands[i].rawBytes));
    }
    // The two-byte zlib header goes in front of the first band and the big-endian Adler-32 after
    // the last, so the IDAT chunks together hold one zlib stream.
    bands.front().deflated.insert(0, "\x78\x01", 2);
    PutBigEndian(bands.back().deflated, static_cast<uint32_t>(adler));
    for (const Band& band : bands) {
        if (!WriteChunk(device, "IDAT", band.deflated)) return false;
    }
    return WriteChunk(device, "IEND", std::string());
}
