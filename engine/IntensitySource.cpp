// The intensity image of a remap run, from one of four sources: the gray of the source, the
// background tile repeated, the mask or the contour.
#include <algorithm>

#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

TIntensitySource EffectiveIntensitySource(const TTesselate& engine) {
    switch (engine.intensitySource) {
    case isBackgroundTile: return engine.tile != nullptr ? isBackgroundTile : isInputImage;
    case isMask: return engine.mask != nullptr ? isMask : isInputImage;
    case isContour: return engine.contour != nullptr ? isContour : isInputImage;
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
    IplImage* tileHeader = CreateIplHeader(tw, th, kIplType8Gray);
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
    case isInputImage: iplColorToGray(engine.source->header, target); break;
    case isBackgroundTile: CoverWithTile(*engine.tile, target); break;
    case isMask: iplCopy(engine.mask->header, target); break;
    case isContour: iplCopy(engine.contour->header, target); break;
    default: break;  // no source of that number: the intensity image is used as it is
    }
}
