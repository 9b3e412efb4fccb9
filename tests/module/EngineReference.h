// What the engine alone makes of a host's pictures: the bytes that a run pressed through the
// module's window must leave in the host. Only these expectations use the engine in-process;
// a row's settings are a function that writes the engine's fields as the window would.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/TIEBitmap.h"
#include "support/FakeHost.h"
#include "support/RemapRig.h"

// The host commands of a fetch, and of a fetch followed by a change of the current image.
extern const std::vector<int32_t> kFetchCommands;
extern const std::vector<int32_t> kChangeCommands;

// Gives the host a current image, a source copy that differs from it, and intensity and
// scratch images of width x height, all made from `seed`.
void GivePictures(FakeHost& host, int width, int height, unsigned seed);
// The same for commands 2 to 4 alone at the current image's size, and no mask, contour or
// tile: the current image and its record stay as they are.
void GiveGoodAnswers(FakeHost& host, unsigned seed);
// Bitmaps of commands 1 to 4 of `a` and `b` hold the same pixels.
bool SameImages(const FakeHost& a, const FakeHost& b);
// Copies of the bitmaps of commands 1 to 7 (null where the host has none).
std::array<std::unique_ptr<TIEBitmap>, 8> Snapshot(const FakeHost& host);
bool Unchanged(const FakeHost& host, const std::array<std::unique_ptr<TIEBitmap>, 8>& before);

using EngineSettings = std::function<void(TTesselate& engine)>;

// The engine's remap run on the rig host's pictures; false when the engine refuses.
bool RunRemapAlone(RemapRig& rig, const EngineSettings& settings);
// The slices rendered from the rig host's pictures with the window's start values, changed by
// `settings`, on a grid of tilesX x tilesY over the current image, and drawn into that image
// as Run's commit does; false when the renderer refuses.
bool CommitSlicesAlone(RemapRig& rig, int32_t tilesX, int32_t tilesY,
                       const EngineSettings& settings);
