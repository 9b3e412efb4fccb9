#include "engine/BandRemap.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include "engine/Tesselate.h"
#include "ipl/Ipl.h"
#include "ipl/IplRemapRows.h"
#include "parallel/ParallelBands.h"

namespace {

// A band's two maps take 8 bytes a pixel, and the library's fixed-point copy of them 6 more:
// 32 K pixels keep them, the band's rows of the image and the source rows they sample inside a
// core's L2 cache (1 MB on current desktop and server cores).
constexpr int32_t kBandPixels = 1 << 15;
// Rows are reported after each block of bands: a few milliseconds of work on every core.
constexpr int64_t kBlockPixels = 1 << 22;

void CopyRows(const IplImage* from, IplImage* to, int32_t y0, int32_t y1, int32_t bytes) {
    for (int32_t y = y0; y < y1; ++y) {
        std::memcpy(to->imageData + static_cast<ptrdiff_t>(y) * to->widthStep,
                    from->imageData + static_cast<ptrdiff_t>(y) * from->widthStep, bytes);
    }
}

}  // namespace

struct BandRemap::Workspace {
    std::unique_ptr<float[]> xs;
    std::unique_ptr<float[]> ys;
    std::unique_ptr<float[]> scratch;
    std::unique_ptr<IplRemapRowsBuffers, void (*)(IplRemapRowsBuffers*)> remap;
};

namespace {

std::unique_ptr<float[]> Floats(size_t count) {
    return std::unique_ptr<float[]>(new (std::nothrow) float[count]);
}

}  // namespace

BandRemap::BandRemap(TTesselate& engine, FastMapRows::Mode mode, bool rangeTest, int method,
                     TBandMapsEvent bandMaps)
    : engine_(engine),
      rows_(engine, mode, rangeTest),
      method_(method),
      width_(engine.maxX + 1),
      height_(engine.maxY + 1),
      bandRows_(std::clamp(kBandPixels / width_, 1, height_)),
      bandMaps_(bandMaps) {
    const int64_t bands = (height_ + bandRows_ - 1) / bandRows_;
    const int64_t workers = std::min<int64_t>(parallel::Threads(), bands);
    const size_t mapFloats = static_cast<size_t>(bandRows_) * width_;
    for (int64_t i = 0; i < workers; ++i) {
        auto space = std::unique_ptr<Workspace>(new (std::nothrow) Workspace{
            Floats(mapFloats),
            Floats(mapFloats),
            Floats(rows_.ScratchFloats()),
            {iplCreateRemapRowsBuffers(), &iplDeleteRemapRowsBuffers}});
        if (space == nullptr || !space->xs || !space->ys || !space->scratch || !space->remap) {
            spaces_.clear();
            return;
        }
        spaces_.push_back(std::move(space));
    }
}

BandRemap::~BandRemap() = default;

void BandRemap::Run(bool remapIntensity, int32_t& done, int32_t total) {
    const int64_t bandsPerBlock =
        std::max<int64_t>(1, kBlockPixels / (static_cast<int64_t>(bandRows_) * width_));
    const int32_t blockRows =
        static_cast<int32_t>(std::min<int64_t>(height_, bandsPerBlock * bandRows_));
    const int workers = static_cast<int>(spaces_.size());
    for (int32_t y0 = 0; y0 < height_; y0 += blockRows) {
        const int32_t y1 = std::min(height_, y0 + blockRows);
        const int bands = (y1 - y0 + bandRows_ - 1) / bandRows_;
        std::atomic<int> next{0};
        parallel::ParallelBands(std::min(workers, bands), 1, [&](int first, int last) {
            for (int worker = first; worker < last; ++worker) {
                for (int band = next++; band < bands; band = next++) {
                    const int32_t from = y0 + band * bandRows_;
                    RemapBand(from, std::min(y1, from + bandRows_), remapIntensity,
                              *spaces_[worker]);
                }
            }
        });
        for (int32_t y = y0; y < y1; ++y) {
            ++done;
            if (engine_.progressCallback) engine_.progressCallback(done, total);
        }
    }
}

void BandRemap::RemapBand(int32_t y0, int32_t y1, bool remapIntensity, Workspace& space) const {
    const TTesselate& e = engine_;
    rows_.Compute(y0, y1, space.scratch.get(), space.xs.get(), space.ys.get());
    if (bandMaps_) bandMaps_(y0, y1 - y0, space.xs.get(), space.ys.get());
    iplRemapRows(e.source->header, space.xs.get(), space.ys.get(), y0, y1 - y0, e.image->header,
                 method_, space.remap.get());
    if (remapIntensity) {
        // Pixels whose sample falls outside keep their own intensity, not whatever the host's
        // scratch image held.
        CopyRows(e.intensity->header, e.scratchGray->header, y0, y1, width_);
        iplRemapRows(e.intensity->header, space.xs.get(), space.ys.get(), y0, y1 - y0,
                     e.scratchGray->header, method_, space.remap.get());
    }
}
