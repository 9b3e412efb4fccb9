#include "support/RemapRig.h"

#include <algorithm>
#include <cstring>

#include "engine/Iplimageunit.h"
#include "ipl/Ipl.h"
#include "support/Pictures.h"

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

RemapRig::RemapRig(int width, int height)
    : width(width),
      height(height),
      host(width, height),
      engine(host.Callback(), TProgressEvent::Bind<&RemapRig::OnProgress>(this)) {
    CopyPixels(*PatternBitmap(width, height, ie24RGB, 11), Bitmap(hcGetImage));
    CopyPixels(*PatternBitmap(width, height, ie24RGB, 12), Bitmap(hcGetSource));
    CopyPixels(*PatternBitmap(width, height, ie8g, 13), Bitmap(hcGetIntensity));
    CopyPixels(*PatternBitmap(width, height, ie8g, 14), Bitmap(hcGetScratch));
    std::fill(engine.kernel, engine.kernel + 9, 1.0f);
    engine.boostX = engine.boostY = 2.0f;
    engine.rangeMin = 0;
    engine.rangeMax = 255;
    engine.interpolation = 1;
    engine.intensitySource = isInputImage;
    engine.repeat = 1;
    engine.blendAlpha = 255;
    engine.blendMode = ielNormal;
    engine.displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&engine);
}

void RemapRig::Fetch() { host.Fetch(engine); }

bool RemapRig::Run() {
    Fetch();
    const auto entries = static_cast<size_t>(width) * height;
    bandMaps_.x.assign(entries, 0.0f);
    bandMaps_.y.assign(entries, 0.0f);
    return engine.RunRemap(TBandMapsEvent::Bind<&RemapRig::SeeBand>(this));
}

void RemapRig::SeeBand(int32_t y0, int32_t rows, const float* xs, const float* ys) {
    // Bands hold rows of their own, so workers write apart.
    const auto offset = static_cast<size_t>(y0) * width;
    const auto count = static_cast<size_t>(rows) * width;
    std::copy(xs, xs + count, bandMaps_.x.begin() + offset);
    std::copy(ys, ys + count, bandMaps_.y.begin() + offset);
}

void RemapRig::UseDisplacement(bool gradient, bool perPixel) {
    wrapped_ = gradient ? &TTesselate::GradientDisplacement : &TTesselate::KernelDisplacement;
    if (perPixel) {
        engine.displaceCallback = TDisplaceEvent::Bind<&RemapRig::DisplaceThroughWrapper>(this);
    } else if (gradient) {
        engine.displaceCallback = TDisplaceEvent::Bind<&TTesselate::GradientDisplacement>(&engine);
    } else {
        engine.displaceCallback = TDisplaceEvent::Bind<&TTesselate::KernelDisplacement>(&engine);
    }
}

TIEBitmap& RemapRig::GiveGray(int32_t command, int w, int h, unsigned seed) {
    host.SetBitmap(command, PatternBitmap(w, h, ie8g, seed));
    return Bitmap(command);
}

std::unique_ptr<TIEBitmap> RemapRig::Snapshot(int32_t command) { return Copy(Bitmap(command)); }

void RemapRig::OnProgress(int32_t done, int32_t total) {
    progress.emplace_back(done, total);
    progressThreads.push_back(std::this_thread::get_id());
    if (done == 0 || done % height != 0) return;
    if (engine.xMap == nullptr) {
        stepMaps.push_back(bandMaps_);
        return;
    }
    const auto entries = static_cast<size_t>(width) * height;
    const auto copy = [entries](const IplImage* map) {
        const auto* first = reinterpret_cast<const float*>(map->imageData);
        return std::vector<float>(first, first + entries);
    };
    stepMaps.push_back({copy(engine.xMap), copy(engine.yMap)});
}

void RemapRig::DisplaceThroughWrapper(uint8_t* bits, int32_t x, int32_t y) {
    (engine.*wrapped_)(bits, x, y);
}

std::unique_ptr<TIEBitmap> Copy(const TIEBitmap& bitmap) {
    auto copy = std::make_unique<TIEBitmap>(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
    CopyPixels(bitmap, *copy);
    return copy;
}

namespace {

// A float map header over a copy of the entries (rows of width floats, buffer row 0 first).
struct MapImage {
    MapImage(const std::vector<float>& entries, int width, int height) : values(entries) {
        header = CreateIplHeader(width, height, kIplType32Float);
        header->imageData = header->imageDataOrigin = reinterpret_cast<char*>(values.data());
    }
    ~MapImage() { iplDeallocate(header, IPL_IMAGE_HEADER); }
    std::vector<float> values;
    IplImage* header;
};

}  // namespace

void RemapReference(const TIEBitmap& from, const MapPair& maps, TIEBitmap& into, int method) {
    auto source = Copy(from);
    TIplBitmap* in = WrapBitmap(source.get());
    TIplBitmap* out = WrapBitmap(&into);
    MapImage xs(maps.x, into.Width(), into.Height());
    MapImage ys(maps.y, into.Width(), into.Height());
    iplRemap(in->header, xs.header, ys.header, out->header, method);
    FreeWrapper(in, false);
    FreeWrapper(out, false);
}

void BlendReference(const TIEBitmap& drawn, TIEBitmap& onto, int blendAlpha) {
    const int w = onto.Width();
    const int h = onto.Height();
    drawn.RenderToTIEBitmapEx(onto, 0, 0, w, h, 0, 0, w, h, 255 - blendAlpha, rfNone, ielNormal,
                              1.0);
}

std::unique_ptr<TIEBitmap> GrayReference(const TIEBitmap& colour) {
    auto source = Copy(colour);
    auto gray = std::make_unique<TIEBitmap>(colour.Width(), colour.Height(), ie8g);
    TIplBitmap* in = WrapBitmap(source.get());
    TIplBitmap* out = WrapBitmap(gray.get());
    iplColorToGray(in->header, out->header);
    FreeWrapper(in, false);
    FreeWrapper(out, false);
    return gray;
}
