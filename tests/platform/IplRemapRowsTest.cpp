// The remap of some rows from maps of those rows alone: band after band it gives what the
// remap of the whole picture gives, samples reaching into other rows' source included, and it
// writes nothing outside its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ipl/Ipl.h"
#include "ipl/IplRemapRows.h"
#include "tests/platform/IplBuffers.h"

namespace {

constexpr int kWidth = 23;
constexpr int kHeight = 17;

// Fractional shifts of up to three pixels either way, some of them off the picture.
void Wave(Maps& maps) {
    for (int r = 0; r < kHeight; ++r)
        for (int c = 0; c < kWidth; ++c) {
            maps.x.F(c, r) = static_cast<float>(c) + 3.3f * std::sin(0.7f * static_cast<float>(r));
            maps.y.F(c, r) = static_cast<float>(r) + 2.6f * std::cos(0.9f * static_cast<float>(c));
        }
}

// Rows [y0, y0 + rows) of one map, packed.
std::vector<float> Packed(Buffer& map, int y0, int rows) {
    std::vector<float> packed;
    for (int r = y0; r < y0 + rows; ++r)
        packed.insert(packed.end(), &map.F(0, r), &map.F(kWidth, r));
    return packed;
}

struct Buffers {
    Buffers() : buffers(iplCreateRemapRowsBuffers()) {}
    ~Buffers() { iplDeleteRemapRowsBuffers(buffers); }
    IplRemapRowsBuffers* buffers;
};

class IplRemapRowsByInterpolation : public ::testing::TestWithParam<int> {};

TEST_P(IplRemapRowsByInterpolation, BandAfterBandEqualsTheWholeRemap) {
    for (const int channels : {1, 3}) {
        for (const int bandRows : {1, 2, 5, kHeight}) {
            Buffer src(kWidth, kHeight, channels), whole(kWidth, kHeight, channels);
            Buffer banded(kWidth, kHeight, channels);
            FillPattern(src);
            std::fill(whole.bytes.begin(), whole.bytes.end(), 77);
            banded.bytes = whole.bytes;
            Maps maps(kWidth, kHeight);
            Wave(maps);
            iplRemap(src.header, maps.x.header, maps.y.header, whole.header, GetParam());
            Buffers buffers;  // reused by every band, as a caller does
            for (int y0 = 0; y0 < kHeight; y0 += bandRows) {
                const int rows = std::min(bandRows, kHeight - y0);
                iplRemapRows(src.header, Packed(maps.x, y0, rows).data(),
                             Packed(maps.y, y0, rows).data(), y0, rows, banded.header, GetParam(),
                             buffers.buffers);
            }
            EXPECT_EQ(banded.bytes, whole.bytes)
                << channels << " channels, bands of " << bandRows << " rows";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Interpolations, IplRemapRowsByInterpolation,
                         ::testing::Values(IPL_INTER_NN, IPL_INTER_LINEAR, IPL_INTER_CUBIC));

struct Refusal {
    const char* name;
    int y0, rows;
    bool noMaps, inPlace, noBuffers;
};

TEST(IplRemapRows, RowsItCannotRemapAreLeftAlone) {
    const Refusal cases[] = {
        {"first row below the picture", -1, 2, false, false, false},
        {"last row above the picture", kHeight - 1, 2, false, false, false},
        {"no rows", 3, 0, false, false, false},
        {"no maps", 0, 1, true, false, false},
        {"source and destination the same", 0, 1, false, true, false},
        {"no buffers", 0, 1, false, false, true},
    };
    Buffers buffers;
    for (const Refusal& c : cases) {
        Buffer src(kWidth, kHeight, 3), dst(kWidth, kHeight, 3);
        FillPattern(src);
        std::fill(dst.bytes.begin(), dst.bytes.end(), 5);
        Buffer& target = c.inPlace ? src : dst;
        const std::vector<uint8_t> before = target.bytes;
        // Maps that would move every pixel, enough rows for any case.
        const std::vector<float> xs(static_cast<size_t>(kWidth) * 4, 1.5f);
        const std::vector<float> ys(static_cast<size_t>(kWidth) * 4, 2.5f);
        iplRemapRows(src.header, c.noMaps ? nullptr : xs.data(), ys.data(), c.y0, c.rows,
                     target.header, IPL_INTER_LINEAR, c.noBuffers ? nullptr : buffers.buffers);
        EXPECT_EQ(target.bytes, before) << c.name;
    }
}

}  // namespace
