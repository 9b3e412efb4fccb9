// The remap run of the two remapping effects: build every pixel's sampling position into two
// float maps, resample the host's source copy into its current image through them, repeat,
// and blend the source back in.
//
// Host images changed: the intensity image (prepared before hcBeginChange, refreshed after
// each step when asked), the current image (every remap and blend), the source copy (each
// step's blended or refreshed result) and, for a refresh of a non-gray intensity source, the
// gray scratch image.
#include <cstring>

#include "engine/Iplimageunit.h"
#include "engine/RemapParts.h"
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

void FreeMaps(TTesselate& engine) {
    iplDeallocate(engine.xMap, IPL_IMAGE_ALL);
    iplDeallocate(engine.yMap, IPL_IMAGE_ALL);
    engine.xMap = engine.yMap = nullptr;
}

// A copy of the source in a bitmap of its own: same pixel format and size, and the alpha
// channel too when the source has one, so that the final blend weights the saved source
// exactly as it would weight the source itself.
TIplBitmap* SaveSource(const TIplBitmap& source) {
    const TIEBitmap& from = *source.bitmap;
    auto* copy = new TIEBitmap;
    copy->SetPixelFormat(from.PixelFormat());
    copy->SetWidth(from.Width());
    copy->SetHeight(from.Height());
    if (const TIEBitmap* alpha = from.AlphaChannelOrNull()) {
        TIEBitmap* copyAlpha = copy->AlphaChannel();
        std::memcpy(copyAlpha->Bits(), alpha->Bits(),
                    static_cast<size_t>(alpha->RowLen()) * alpha->Height());
    }
    TIplBitmap* record = WrapBitmap(copy);
    iplCopy(source.header, record->header);
    return record;
}

// Draws `drawn` over the whole current image: result = dst + (op(src, dst) - dst) * t / 255
// with t = 255 - blendAlpha, so blendAlpha is the share of the result that survives.
void Blend(const TTesselate& engine, const TIEBitmap& drawn) {
    TIEBitmap& target = *engine.image->bitmap;
    const int w = target.Width();
    const int h = target.Height();
    drawn.RenderToTIEBitmapEx(target, 0, 0, w, h, 0, 0, w, h, 255 - engine.blendAlpha, rfNone,
                              engine.blendMode, 1.0);
}

}  // namespace

bool TTesselate::RunRemap() {
    if (!RemapInputsUsable(*this)) return false;
    const int32_t width = image->bitmap->Width();
    const int32_t height = image->bitmap->Height();

    // 1. The maps, allocated once and rewritten completely by every step.
    xMap = CreateMap(width, height);
    yMap = CreateMap(width, height);
    if (xMap == nullptr || yMap == nullptr) {
        FreeMaps(*this);
        return false;
    }
    // 2 - 4.
    intensityPad = RowPadding(intensity->bitmap->Width(), kBitsPerGrayPixel);
    maxX = width - 1;
    maxY = height - 1;
    const bool rangeTest = rangeMin > 0 || rangeMax < 255;
    const int method = LibraryInterpolation(interpolation);

    // 5 - 7. The intensity image is ready before the host hears of the change.
    PrepareIntensity(*this);
    SendHost(*this, hcBeginChange);

    // 8. Steps after the first, and refreshes, overwrite the source; keep it as it was.
    TIplBitmap* saved = repeat > 1 || remapIntensity ? SaveSource(*source) : nullptr;

    // 9 - 10.
    const int32_t total = height * repeat;
    int32_t done = 0;
    bool blended = false;
    for (int32_t step = 0; step < repeat; ++step) {
        ComputeMaps(*this, rangeTest, done, total);
        iplRemap(source->header, xMap, yMap, image->header, method);
        if (blendEachStep && blendAlpha < 255) {
            Blend(*this, *source->bitmap);
            iplCopy(image->header, source->header);
            blended = true;
        }
        if (remapIntensity) {
            if (!blended) iplCopy(image->header, source->header);
            if (intensitySource == isInputImage) {
                iplColorToGray(source->header, intensity->header);
            } else {
                // Pixels whose sample falls outside keep their own intensity, not whatever
                // the host's scratch image held.
                iplCopy(intensity->header, scratchGray->header);
                iplRemap(intensity->header, xMap, yMap, scratchGray->header, method);
                iplCopy(scratchGray->header, intensity->header);
            }
        }
    }

    // 11. The final blend draws the source as it stood when the run began.
    if (blendAlpha < 255 && !blended) Blend(*this, *(saved != nullptr ? saved : source)->bitmap);

    // 12 - 13.
    FreeMaps(*this);
    FreeWrapper(saved, true);
    if (progressCallback) progressCallback(0, 0);
    SendHost(*this, hcEndChange);
    return true;
}
