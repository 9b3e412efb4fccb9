// An engine wired to a fake host for whole remap runs: the host's images filled with patterns,
// progress reports and the maps of every step recorded, and reference operations built from
// the library and imaging layers for the expected results.
#pragma once

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "support/FakeHost.h"

struct MapPair {
    std::vector<float> x;
    std::vector<float> y;
    friend bool operator==(const MapPair&, const MapPair&) = default;
};

// The same entries bit for bit (a NaN equals itself, 0 and -0 differ).
bool SameBits(const std::vector<float>& a, const std::vector<float>& b);

class RemapRig {
public:
    // Current image, source, intensity and scratch of width x height with distinct patterns;
    // kernel mode with all weights 1, boosts 2, full range, linear, one step, no blend.
    RemapRig(int width, int height);
    RemapRig(const RemapRig&) = delete;
    RemapRig& operator=(const RemapRig&) = delete;

    // Points the engine at the host's images (null where the host has none), as the window's
    // fetch does, without recording host commands.
    void Fetch();
    // Kernel or gradient displacement, as the engine's own function (computed in whole rows)
    // or through a method pointer that is not the engine's (called for every pixel).
    void UseDisplacement(bool gradient, bool perPixel);
    // Gives the host a gray image (mask, contour) or a tile made of a pattern.
    TIEBitmap& GiveGray(int32_t command, int width, int height, unsigned seed);

    // Fetches and runs, recording the maps of each step whichever path computes them.
    bool Run();

    int width, height;
    FakeHost host;
    TTesselate engine;
    std::vector<std::pair<int32_t, int32_t>> progress;
    std::vector<std::thread::id> progressThreads;
    std::vector<MapPair> stepMaps;  // both maps as they stood at the end of each step's pass

    TIEBitmap& Bitmap(int32_t command) { return *host.Bitmap(command); }
    // Copies of the host's images as they stood before the run.
    std::unique_ptr<TIEBitmap> Snapshot(int32_t command);

private:
    void OnProgress(int32_t done, int32_t total);
    void DisplaceThroughWrapper(uint8_t* bits, int32_t x, int32_t y);
    void SeeBand(int32_t y0, int32_t rows, const float* xs, const float* ys);
    MapPair bandMaps_;  // the band path's maps of the step in hand, put together band by band
    void (TTesselate::*wrapped_)(uint8_t*, int32_t, int32_t) = &TTesselate::KernelDisplacement;
};

// A copy of a bitmap's pixels in a new bitmap.
std::unique_ptr<TIEBitmap> Copy(const TIEBitmap& bitmap);
// `into` remapped from `from` through the maps with the library's interpolation code.
void RemapReference(const TIEBitmap& from, const MapPair& maps, TIEBitmap& into, int method);
// `drawn` blended over `onto` with the normal operation, as a run blends with blendAlpha.
void BlendReference(const TIEBitmap& drawn, TIEBitmap& onto, int blendAlpha);
// The gray of an ie24RGB bitmap.
std::unique_ptr<TIEBitmap> GrayReference(const TIEBitmap& colour);
