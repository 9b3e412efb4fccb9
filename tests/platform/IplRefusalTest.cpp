// Headers the library cannot lay a matrix over: every operation leaves every buffer as it was,
// writes nothing beyond them and lets no exception out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ipl/Ipl.h"

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;

// A caller-owned buffer with an honest header over it and guard bytes past its end.
struct Buffer {
    // The pattern also covers 64 guard bytes past imageSize, so a write beyond the image shows up
    // as changed bytes.
    Buffer(int channels, int depth) {
        header = iplCreateImageHeader(channels, 0, depth, "RGB", "BGR", 0, IPL_ORIGIN_BL, 4, kWidth,
                                      kHeight, nullptr, nullptr, nullptr, nullptr);
        bytes.resize(static_cast<size_t>(header->imageSize) + 64);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 29 + 7);
        header->imageData = header->imageDataOrigin = reinterpret_cast<char*>(bytes.data());
    }
    ~Buffer() { iplDeallocate(header, IPL_IMAGE_HEADER); }
    // The header points into `bytes`; a copy would free the header twice and leave it pointing
    // into another object's storage.
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    IplImage* header;
    std::vector<uint8_t> bytes;
};

// The buffers of one operation: a colour and a gray image, a second colour image, and maps.
struct Images {
    Buffer colour{3, IPL_DEPTH_8U};
    Buffer otherColour{3, IPL_DEPTH_8U};
    Buffer gray{1, IPL_DEPTH_8U};
    Buffer mapX{1, IPL_DEPTH_32F};
    Buffer mapY{1, IPL_DEPTH_32F};
    // Copies all five byte vectors, guards included, for a comparison before and after an
    // operation.
    std::vector<std::vector<uint8_t>> Bytes() const {
        return {colour.bytes, otherColour.bytes, gray.bytes, mapX.bytes, mapY.bytes};
    }
};

struct Operation {
    const char* name;
    // Picks which of the operation's headers is spoiled, so each side of an operation is tried on
    // its own.
    IplImage* (*spoiled)(Images&);  // the header the spoil is applied to
    void (*run)(Images&);
};

// Each operation is listed once for every image it reads or writes, so every one of those headers
// gets spoiled in turn.
const Operation kOperations[] = {
    {"copy from", [](Images& i) { return i.colour.header; },
     [](Images& i) { iplCopy(i.colour.header, i.otherColour.header); }},
    {"copy into", [](Images& i) { return i.otherColour.header; },
     [](Images& i) { iplCopy(i.colour.header, i.otherColour.header); }},
    {"gray from", [](Images& i) { return i.colour.header; },
     [](Images& i) { iplColorToGray(i.colour.header, i.gray.header); }},
    {"gray into", [](Images& i) { return i.gray.header; },
     [](Images& i) { iplColorToGray(i.colour.header, i.gray.header); }},
    {"put pixel", [](Images& i) { return i.gray.header; },
     [](Images& i) {
         const uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
         iplPutPixel(i.gray.header, kWidth - 1, 0, value);
     }},
    {"put float pixel", [](Images& i) { return i.mapX.header; },
     [](Images& i) {
         const float value[2] = {1.5f, 2.5f};
         iplPutPixel(i.mapX.header, kWidth - 1, 0, value);
     }},
    {"remap from", [](Images& i) { return i.colour.header; },
     [](Images& i) {
         iplRemap(i.colour.header, i.mapX.header, i.mapY.header, i.otherColour.header, 1);
     }},
    {"remap into", [](Images& i) { return i.otherColour.header; },
     [](Images& i) {
         iplRemap(i.colour.header, i.mapX.header, i.mapY.header, i.otherColour.header, 1);
     }},
    {"remap through", [](Images& i) { return i.mapY.header; },
     [](Images& i) {
         iplRemap(i.colour.header, i.mapX.header, i.mapY.header, i.otherColour.header, 2);
     }},
};

TEST(IplRefusal, HeadersWithoutAMatrixLayoutAreLeftAlone) {
    const struct {
        const char* name;
        void (*spoil)(IplImage&);
    } spoils[] = {
        {"row step below a row", [](IplImage& h) { h.widthStep = h.width * h.nChannels - 1; }},
        {"negative row step", [](IplImage& h) { h.widthStep = -h.widthStep; }},
        {"row step of part of a channel value", [](IplImage& h) { h.widthStep += 1; }},
        {"5 channels", [](IplImage& h) { h.nChannels = 5; }},
        {"2 channels more", [](IplImage& h) { h.nChannels += 2; }},
        {"no channel", [](IplImage& h) { h.nChannels = 0; }},
        {"unknown depth", [](IplImage& h) { h.depth = 12; }},
        {"signed 8-bit depth", [](IplImage& h) { h.depth = IPL_DEPTH_SIGN | 8; }},
        {"1-bit depth", [](IplImage& h) { h.depth = IPL_DEPTH_1U; }},
        {"no width", [](IplImage& h) { h.width = 0; }},
        {"negative height", [](IplImage& h) { h.height = -1; }},
    };
    // Every spoil is tried on every operation with a fresh set of images, so no spoiled header
    // carries over.
    for (const Operation& op : kOperations) {
        for (const auto& spoil : spoils) {
            Images images;
            IplImage* header = op.spoiled(images);
            spoil.spoil(*header);
            // A row step one byte longer is whole for 8-bit images: nothing to refuse there.
            if (std::string(spoil.name) == "row step of part of a channel value" &&
                header->depth == IPL_DEPTH_8U) {
                continue;
            }
            // Taken after the spoil, which changes only header fields and no buffer bytes.
            const auto before = images.Bytes();
            EXPECT_NO_THROW(op.run(images)) << op.name << ", " << spoil.name;
            EXPECT_TRUE(images.Bytes() == before) << op.name << ", " << spoil.name;
        }
    }
}

TEST(IplRefusal, DepthsTheLibraryProcesses) {
    const struct {
        int depth;
        bool processed;
    } cases[] = {{IPL_DEPTH_8U, true},  {IPL_DEPTH_16U, true},        {IPL_DEPTH_16S, true},
                 {IPL_DEPTH_32F, true}, {IPL_DEPTH_1U, false},        {IPL_DEPTH_SIGN | 8, false},
                 {24, false},           {IPL_DEPTH_SIGN | 32, false}, {0, false}};
    // Exactly four depths are processed; 1-bit, signed 8-bit, signed 32-bit, 24 and 0 are refused.
    for (const auto& c : cases) EXPECT_EQ(iplProcessesDepth(c.depth), c.processed) << c.depth;
}

}  // namespace
