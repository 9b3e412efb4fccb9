// Caller-owned buffers with library headers over them, for the library layer's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "ipl/Ipl.h"

// A caller-owned buffer with a header over it, bottom-left origin, rows padded to 4.
struct Buffer {
    // The header is laid over a zeroed vector of imageSize bytes; the vector must never reallocate
    // while the header points into it.
    Buffer(int width, int height, int channels, int depth = IPL_DEPTH_8U) {
        header = iplCreateImageHeader(channels, 0, depth, "RGB", "BGR", 0, IPL_ORIGIN_BL, 4, width,
                                      height, nullptr, nullptr, nullptr, nullptr);
        bytes.assign(static_cast<size_t>(header->imageSize), 0);
        header->imageData = header->imageDataOrigin = reinterpret_cast<char*>(bytes.data());
    }
    // Frees only the header; the pixel bytes belong to the vector.
    ~Buffer() { iplDeallocate(header, IPL_IMAGE_HEADER); }
    // Rows are counted in memory order, widthStep bytes apart, including the row padding.
    uint8_t* Row(int bufferRow) { return bytes.data() + bufferRow * header->widthStep; }
    // Reads the row's bytes as floats, so it is only meaningful on 32F buffers.
    float& F(int x, int bufferRow) { return reinterpret_cast<float*>(Row(bufferRow))[x]; }
    IplImage* header;
    std::vector<uint8_t> bytes;
};

inline void FillPattern(Buffer& b) {
    // The byte index wraps modulo 256, so neighbouring bytes differ.
    for (size_t i = 0; i < b.bytes.size(); ++i) b.bytes[i] = static_cast<uint8_t>(i * 37 + 11);
}

struct Maps {
    // Each x-map entry holds its own column and each y-map entry its own row, an identity mapping.
    Maps(int width, int height)
        : x(width, height, 1, IPL_DEPTH_32F), y(width, height, 1, IPL_DEPTH_32F) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                x.F(c, r) = static_cast<float>(c);
                y.F(c, r) = static_cast<float>(r);
            }
    }
    Buffer x, y;
};
