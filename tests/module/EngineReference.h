// What the engine alone makes of a host's pictures: the bytes that a run pressed through the
// module's window must leave in the host. Only these expectations use the engine in-process.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/TIEBitmap.h"
#include "support/FakeHost.h"

// Gives the host a current image, a source copy that differs from it, and intensity and
// scratch images of width x height, all made from `seed`.
void GivePictures(FakeHost& host, int width, int height, unsigned seed);
// The same for commands 2 to 4 alone, and no mask, contour or tile: the current image and its
// record stay as they are.
void GiveGoodAnswers(FakeHost& host, unsigned seed = 3);
// Bitmaps of commands 1 to 4 of `a` and `b` hold the same pixels.
bool SameImages(const FakeHost& a, const FakeHost& b);
// Copies of the bitmaps of commands 1 to 7 (null where the host has none).
std::array<std::unique_ptr<TIEBitmap>, 8> Snapshot(const FakeHost& host);
bool Unchanged(const FakeHost& host, const std::array<std::unique_ptr<TIEBitmap>, 8>& before);

// The engine's remap parameters as the window fills them.
struct RemapSettings {
    bool gradient = false;
    std::array<float, 9> kernel{1, 1, 1, 1, 90, 1, 1, 1, 1};
    float displacement = 0;
    bool useNGV = false;
    bool oneMinusNGV = false;
    int32_t repeat = 1;
    float boostX = 1;
    float boostY = 1;
    int32_t interpolation = 1;
    bool remapIntensity = false;
    bool blendEachStep = false;
    int32_t intensitySource = 0;
    int32_t blendAlpha = 255;
    uint8_t blendMode = 0;
};

// The slice parameters as the window fills them, the tile sizes from the grid's cells.
struct SliceSettings {
    int32_t tilesX = 20;
    int32_t tilesY = 20;
    int32_t gap = 2;
    int32_t randomXY = 0;
    uint8_t resample = 0;
    uint8_t blend = 0;
    int32_t sliceAlpha = 255;
    bool fillGaps = false;
    TColor fillColor = 0xFFFFFF;
    bool drawBorder = true;
    TColor borderColor = 0;
    int32_t penSize = 2;
    int32_t blendAlpha = 255;
    uint8_t blendMode = 0;
};

// Runs the engine's remap on the host's pictures; false when the engine refuses.
bool RunRemapAlone(FakeHost& host, const RemapSettings& settings);
// Renders the slices from the host's pictures and draws them into its current image, as
// Run's commit does; false when the renderer refuses.
bool CommitSlicesAlone(FakeHost& host, const SliceSettings& settings);
