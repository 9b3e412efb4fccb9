// The intensity image of a remap run, from one of four sources: 0 the gray of the source,
// 1 the background tile repeated, 2 the mask, 3 the contour.
#include <algorithm>

#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

int32_t EffectiveIntensitySource(const TTesselate& engine) {
    switch (engine.intensitySource) {
    case 1: return engine.tile != nullptr ? 1 : 0;
    case 2: return engine.mask != nullptr ? 2 : 0;
    case 3: return engine.contour != nullptr ? 3 : 0;
    default: return engine.intensitySource;
    }
}

namespace {

// Covers `target` edge to edge with copies of the 8-bit gray tile through one region of
// interest, a whole tile at (0, 0); the copies in the last column and row are cut at the edge.
void CoverWithTile(TIEBitmap& tile, IplImage* target) {
    const int tw = tile.Width();
    const int th = tile.Height();
    const int wi = target->width;
    const int hi = target->height;
    // The tile's pixels belong to the host: the header is laid over them and freed alone.
    IplImage* tileHeader = CreateIplHeader(tw, th, 4);
    auto* lowest = reinterpret_cast<char*>(tile.ScanLine(th - 1));
    tileHeader->imageData = tileHeader->imageDataOrigin = lowest;

    IplROI* region = iplCreateROI(0, 0, 0, tw, th);
    target->roi = region;
    for (int y = 0; y < hi; y += th) {
        for (int x = 0; x < wi; x += tw) {
            iplSetROI(region, 0, x, y, std::min(tw, wi - x), std::min(th, hi - y));
            iplCopy(tileHeader, target);
        }
    }
    iplDeallocate(tileHeader, IPL_IMAGE_HEADER);
    target->roi = nullptr;
    iplDeleteROI(region);
}

}  // namespace

void PrepareIntensity(TTesselate& engine) {
    engine.intensitySource = EffectiveIntensitySource(engine);
    IplImage* target = engine.intensity->header;
    switch (engine.intensitySource) {
    case 0: iplColorToGray(engine.source->header, target); break;
    case 1: CoverWithTile(*engine.tile, target); break;
    case 2: iplCopy(engine.mask->header, target); break;
    case 3: iplCopy(engine.contour->header, target); break;
    default: break;  // no source of that number: the intensity image is used as it is
    }
}
