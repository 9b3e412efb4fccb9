// What the host's current image must hold after a batch run, computed with the engine
// in-process on images like the host's: the source a copy of the image at every press,
// intensity and scratch images kept from press to press.
#pragma once

#include <memory>

#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"

using EngineSetup = void (*)(TTesselate& engine);

// The image after `presses` presses of "Run" in a remapping mode with these settings.
std::unique_ptr<TIEBitmap> ExpectedRemap(const TIEBitmap& photo, EngineSetup setup, int presses);
// The image after one slice run (preview rendered, then drawn over the image), with the
// grid's tile sizes for tilesX x tilesY cells.
std::unique_ptr<TIEBitmap> ExpectedSlice(const TIEBitmap& photo, EngineSetup setup);
