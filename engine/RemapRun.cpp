// The remap run of the two remapping effects: build every pixel's sampling position into two
// float maps, resample the host's source copy into its current image through them, repeat,
// and blend the source back in.
//
// Host images changed: the intensity image (prepared before hcBeginChange, refreshed after
// each step when asked), the current image (every remap and blend), the source copy (each
// step's blended or refreshed result) and, for a refresh of a non-gray intensity source, the
// gray scratch image.
#include <cstring>
#include <memory>
#include <optional>

#include "engine/Blend.h"
#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
#include "engine/RunChecks.h"
#include "engine/StepRemap.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

namespace {

// The library's interpolation: 0 nearest neighbour, 1 linear, any other value cubic.
int LibraryInterpolation(int32_t interpolation) {
    if (interpolation == 0) return IPL_INTER_NN;
    return interpolation == 1 ? IPL_INTER_LINEAR : IPL_INTER_CUBIC;
}

void SendHost(const TTesselate& engine, int32_t command) {
    if (engine.hostCallback) engine.hostCallback(command, 0, 0);
}

// A bitmap of the source's pixel format and size, with a copy of its alpha channel when it has
// one (so that the final blend weights the saved source exactly as it would weight the source
// itself), wrapped in a record; its pixels are copied when the run saves the source.
struct FreeSavedCopy {
    void operator()(TIplBitmap* record) const { FreeWrapper(record, true); }
};
using SavedCopy = std::unique_ptr<TIplBitmap, FreeSavedCopy>;

SavedCopy NewSourceCopy(const TIplBitmap& source) {
    const TIEBitmap& from = *source.bitmap;
    auto copy = std::make_unique<TIEBitmap>();
    copy->SetPixelFormat(from.PixelFormat());
    copy->SetWidth(from.Width());
    copy->SetHeight(from.Height());
    if (const TIEBitmap* alpha = from.AlphaChannelOrNull()) {
        TIEBitmap* copyAlpha = copy->AlphaChannel();
        std::memcpy(copyAlpha->Bits(), alpha->Bits(),
                    static_cast<size_t>(alpha->RowLen()) * alpha->Height());
    }
    SavedCopy record(WrapBitmap(copy.get()));
    static_cast<void>(copy.release());  // the record owns it now
    return record;
}

// The host's change around a run: hcBeginChange once the intensity is ready; at the end the
// progress reset and hcEndChange, sent as well when the run stops on an exception in between,
// so that the host's change is always closed.
class HostChange {
public:
    explicit HostChange(const TTesselate& engine) : engine_(engine) {}
    HostChange(const HostChange&) = delete;
    HostChange& operator=(const HostChange&) = delete;
    ~HostChange() {
        try {
            if (begun_) End();
        } catch (...) {
        }
    }

    void Begin() {
        begun_ = true;
        SendHost(engine_, hcBeginChange);
    }
    void End() {
        begun_ = false;
        if (engine_.progressCallback) engine_.progressCallback(0, 0);
        SendHost(engine_, hcEndChange);
    }

private:
    const TTesselate& engine_;
    bool begun_ = false;
};

}  // namespace

// Nothing escapes a run: an exception (memory running out, or one thrown by a callback) ends it
// with false, its buffers freed and, once the host has heard of the change, the change ended.
bool TTesselate::RunRemap(TBandMapsEvent bandMaps) try {
    if (RemapRefusal(*this) != Refusal::none) return false;
    const int32_t width = image->bitmap->Width();
    const int32_t height = image->bitmap->Height();

    // What every step reads: the geometry for the displacement functions, whether pixels are
    // tested against the intensity range, and the library's interpolation.
    intensityPad = RowPadding(intensity->bitmap->Width(), kBitsPerGrayPixel);
    maxX = width - 1;
    maxY = height - 1;
    const bool rangeTest = rangeMin > 0 || rangeMax < 255;
    const int method = LibraryInterpolation(interpolation);

    // The maps, taken once and rewritten completely by every step: band buffers for the
    // engine's own displacement functions, whole-picture maps for any other.
    HostChange change(*this);
    std::optional<StepRemap> remap(std::in_place, *this, rangeTest, method, bandMaps);
    if (!remap->Ready()) return false;
    // Steps after the first, and refreshes, overwrite the source: memory for a copy is taken
    // before anything changes, so that a picture too large to copy changes nothing.
    SavedCopy saved = repeat > 1 || remapIntensity ? NewSourceCopy(*source) : nullptr;

    // The intensity image is ready before the host hears of the change.
    PrepareIntensity(*this);
    change.Begin();

    // The copy holds the source as it stands before the first step.
    if (saved != nullptr) iplCopy(source->header, saved->header);

    // Each step remaps the source into the current image; a per-step blend or an intensity
    // refresh writes the result back into the source, so the next step reads it as this one
    // left it.
    const int32_t total = height * repeat;
    int32_t done = 0;
    bool blended = false;
    for (int32_t step = 0; step < repeat; ++step) {
        remap->Run(remapIntensity && intensitySource != isInputImage, done, total);
        if (blendEachStep && blendAlpha < 255) {
            BlendOver(*this, *source->bitmap, *image->bitmap);
            iplCopy(image->header, source->header);
            blended = true;
        }
        if (remapIntensity) {
            if (!blended) iplCopy(image->header, source->header);
            if (intensitySource == isInputImage) {
                iplColorToGray(source->header, intensity->header);
            } else {
                iplCopy(scratchGray->header, intensity->header);  // remapped by the step
            }
        }
    }

    // The final blend draws the source as it stood when the run began.
    if (blendAlpha < 255 && !blended) {
        BlendOver(*this, *(saved != nullptr ? saved.get() : source)->bitmap, *image->bitmap);
    }

    // The maps and the copy go before the host hears that the change is complete.
    remap.reset();
    saved.reset();
    change.End();
    return true;
} catch (...) {
    return false;
}
