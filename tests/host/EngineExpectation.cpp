/*
 * Computes in-process the image a batch run should leave. It drives TTesselate against a FakeHost
 * whose image starts as a copy of the photo. Fetch points the engine at the fake host's records
 * before each press, then the caller's setup sets the engine's settings. The result is returned as
 * a copy, because the fake host and its bitmaps end with each function.
 */
#include "EngineExpectation.h"

#include <memory>

#include "support/FakeHost.h"
#include "support/Pictures.h"

namespace {

std::unique_ptr<TIEBitmap> Copy(const TIEBitmap& bitmap) {
    auto copy = std::make_unique<TIEBitmap>(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat());
    CopyPixels(bitmap, *copy);
    return copy;
}

// The source is refreshed from the current image before each press, as the host does. Mask,
// contour and tile stay null, so the expectation uses no extra images.
void Fetch(FakeHost& host, TTesselate& engine) {
    CopyPixels(*host.Bitmap(hcGetImage), *host.Bitmap(hcGetSource));
    engine.image = host.Record(hcGetImage);
    engine.source = host.Record(hcGetSource);
    engine.intensity = host.Record(hcGetIntensity);
    engine.scratchGray = host.Record(hcGetScratch);
    engine.mask = nullptr;
    engine.contour = nullptr;
    engine.tile = nullptr;
}

}  // namespace

std::unique_ptr<TIEBitmap> ExpectedRemap(const TIEBitmap& photo, EngineSetup setup, int presses) {
    FakeHost host(photo.Width(), photo.Height());
    host.SetBitmap(hcGetImage, Copy(photo));
    TTesselate engine(host.Callback(), TProgressEvent());
    for (int i = 0; i < presses; ++i) {
        Fetch(host, engine);
        setup(engine);
        engine.RunRemap();
    }
    return Copy(*host.Bitmap(hcGetImage));
}

std::unique_ptr<TIEBitmap> ExpectedSlice(const TIEBitmap& photo, EngineSetup setup) {
    FakeHost host(photo.Width(), photo.Height());
    host.SetBitmap(hcGetImage, Copy(photo));
    TTesselate engine(host.Callback(), TProgressEvent());
    Fetch(host, engine);
    setup(engine);
    // The grid's cells: picture size / tile count as doubles, truncated.
    engine.tileW = static_cast<int32_t>(static_cast<double>(photo.Width()) / engine.tilesX);
    // For example, a width of 5 over 2 tiles gives 2.5, which is stored as 2.
    engine.tileH = static_cast<int32_t>(static_cast<double>(photo.Height()) / engine.tilesY);
    TIEBitmap preview;
    engine.RenderSlices(preview);
    preview.DrawToTIEBitmap(*host.Bitmap(hcGetImage), 0, 0);
    return Copy(*host.Bitmap(hcGetImage));
}
