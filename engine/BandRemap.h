// One step's maps and remap for the engine's own displacement functions, a band of rows at a
// time: the maps of a band are computed into buffers that stay in the cache and the band is
// remapped from them at once, so no whole-picture maps are ever held. Bands run on every core;
// each reads only the source and the intensity and writes only its own rows of the current
// image (and of the scratch image), so they are independent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FastMapRows.h"
#include "engine/Tesselate.h"

class BandRemap {
public:
    // `bandMaps`, when set, sees each band's maps before the band is remapped.
    BandRemap(TTesselate& engine, FastMapRows::Mode mode, bool rangeTest, int method,
              TBandMapsEvent bandMaps);
    ~BandRemap();
    BandRemap(const BandRemap&) = delete;
    BandRemap& operator=(const BandRemap&) = delete;

    // False when the band buffers could not be had.
    bool Ready() const { return !spaces_.empty(); }

    // Maps and remaps every row of the current image from the source, bottom row first; with
    // `remapIntensity`, the intensity is remapped into the scratch image through the same maps,
    // pixels whose sample falls outside keeping their own intensity. Progress is reported
    // once per row, in order, on the calling thread.
    void Run(bool remapIntensity, int32_t& done, int32_t total);

private:
    struct Workspace;
    void RemapBand(int32_t y0, int32_t y1, bool remapIntensity, Workspace& space) const;

    TTesselate& engine_;
    FastMapRows rows_;
    int method_;
    int32_t width_;
    int32_t height_;
    int32_t bandRows_;
    TBandMapsEvent bandMaps_;
    // One workspace per thread, each used by one worker at a time, which takes band after
    // band from a shared counter.
    std::vector<std::unique_ptr<Workspace>> spaces_;
};
