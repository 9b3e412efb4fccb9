#include "engine/StepRemap.h"

#include "engine/BandRemap.h"
#include "engine/FastMapRows.h"
#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/Tesselate.h"
#include "ipl/Ipl.h"

namespace {

// A one-channel float image of width x height with its own, unfilled, pixels; null when it
// cannot be had.
IplImage* CreateMap(int32_t width, int32_t height) {
    IplImage* map = CreateIplHeader(width, height, kIplType32Float);
    if (map == nullptr) return nullptr;
    iplAllocateImageFP(map, 0, 0.0f);
    if (map->imageData != nullptr) return map;
    iplDeallocate(map, IPL_IMAGE_ALL);
    return nullptr;
}

}  // namespace

StepRemap::StepRemap(TTesselate& engine, bool rangeTest, int method, TBandMapsEvent bandMaps)
    : engine_(engine), rangeTest_(rangeTest), method_(method) {
    FastMapRows::Mode mode;
    if (FastMapRows::ModeOf(engine, mode)) {
        bands_ = std::make_unique<BandRemap>(engine, mode, rangeTest, method, bandMaps);
        return;
    }
    engine.xMap = CreateMap(engine.maxX + 1, engine.maxY + 1);
    engine.yMap = CreateMap(engine.maxX + 1, engine.maxY + 1);
}

StepRemap::~StepRemap() {
    iplDeallocate(engine_.xMap, IPL_IMAGE_ALL);
    iplDeallocate(engine_.yMap, IPL_IMAGE_ALL);
    engine_.xMap = engine_.yMap = nullptr;
}

bool StepRemap::Ready() const {
    if (bands_ != nullptr) return bands_->Ready();
    return engine_.xMap != nullptr && engine_.yMap != nullptr;
}

void StepRemap::Run(bool remapIntensity, int32_t& done, int32_t total) {
    if (bands_ != nullptr) {
        bands_->Run(remapIntensity, done, total);
        return;
    }
    TTesselate& e = engine_;
    ComputeMaps(e, rangeTest_, done, total);
    iplRemap(e.source->header, e.xMap, e.yMap, e.image->header, method_);
    if (remapIntensity) {
        // Pixels whose sample falls outside keep their own intensity, not whatever the host's
        // scratch image held.
        iplCopy(e.intensity->header, e.scratchGray->header);
        iplRemap(e.intensity->header, e.xMap, e.yMap, e.scratchGray->header, method_);
    }
}
