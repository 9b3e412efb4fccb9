// One step's map pass through whole-picture maps: the displacement function is called for every
// pixel that the range test lets through, bottom row first, with progress after each row.
#include "engine/RemapParts.h"
#include "engine/Tesselate.h"

void ComputeMaps(TTesselate& engine, bool rangeTest, int32_t& done, int32_t total) {
    uint8_t* bits = engine.intensity->bits;
    const uint8_t* p = bits;
    for (int32_t y = 0; y <= engine.maxY; ++y) {
        for (int32_t x = 0; x <= engine.maxX; ++x, ++p) {
            // A pixel the range test turns away already has its identity entries.
            if (rangeTest && !engine.PixelInRange(p, x, y)) continue;
            engine.displaceCallback(bits, x, y);
        }
        p += engine.intensityPad;
        ++done;
        if (engine.progressCallback) engine.progressCallback(done, total);
    }
}
