// One step of a remap run up to its blend: every pixel's two map entries, then the current
// image remapped from the source through them,
//   image(x, y) = source(xMap(x, y), yMap(x, y)),
// and, for a refresh of an intensity that is not the gray of the source, the intensity
// remapped through the same maps into the scratch image (pixels whose sample falls outside
// keep their own intensity). The engine's own displacement functions run in bands whose maps
// stay in the cache; any other function fills whole-picture maps, xMap and yMap, one call per
// pixel.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Tesselate.h"

class BandRemap;

class StepRemap {
public:
    // Takes the buffers of the run: the band buffers, whose maps `bandMaps` sees, or xMap and
    // yMap.
    StepRemap(TTesselate& engine, bool rangeTest, int method, TBandMapsEvent bandMaps);
    // Frees them; xMap and yMap are none again.
    ~StepRemap();
    StepRemap(const StepRemap&) = delete;
    StepRemap& operator=(const StepRemap&) = delete;

    // False when the buffers could not be had.
    bool Ready() const;
    // Reports progress once per row, in order, on the calling thread.
    void Run(bool remapIntensity, int32_t& done, int32_t total);

private:
    TTesselate& engine_;
    bool rangeTest_;
    int method_;
    std::unique_ptr<BandRemap> bands_;  // null for a displacement function of another object
};
