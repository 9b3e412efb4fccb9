/*
 * Builds the host answers and engine results that the module tests compare against. GivePictures
 * sets the current image first, because GiveGoodAnswers sizes every other answer from it. Snapshot
 * copies each host bitmap into a slot indexed by its command value, and Unchanged compares against
 * those slots. RunRemapAlone and CommitSlicesAlone drive the engine in-process, applying the row's
 * settings last so they override the defaults.
 */
#include "tests/module/EngineReference.h"

#include "engine/Tesselate.h"
#include "support/Pictures.h"
#include "support/WindowStartValues.h"

const std::vector<int32_t> kFetchCommands{hcGetImage, hcGetSource,  hcGetIntensity, hcGetScratch,
                                          hcGetMask,  hcGetContour, hcGetTile};
const std::vector<int32_t> kChangeCommands{hcGetImage,   hcGetSource,   hcGetIntensity,
                                           hcGetScratch, hcGetMask,     hcGetContour,
                                           hcGetTile,    hcBeginChange, hcEndChange};

void GivePictures(FakeHost& host, int width, int height, unsigned seed) {
    host.SetBitmap(hcGetImage, PatternBitmap(width, height, ie24RGB, seed));
    GiveGoodAnswers(host, seed);
}

// Reads the current image's size, so it fails unless hcGetImage already holds a bitmap.
void GiveGoodAnswers(FakeHost& host, unsigned seed) {
    const int width = host.Bitmap(hcGetImage)->Width();
    const int height = host.Bitmap(hcGetImage)->Height();
    host.SetBitmap(hcGetSource, PatternBitmap(width, height, ie24RGB, seed + 1));
    host.SetBitmap(hcGetIntensity, PatternBitmap(width, height, ie8g, seed + 2));
    host.SetBitmap(hcGetScratch, PatternBitmap(width, height, ie8g, seed + 3));
    // Clearing these means leftovers from an earlier bad answer never survive into a good run.
    for (const int32_t command : {hcGetMask, hcGetContour, hcGetTile}) {
        host.SetBitmap(command, nullptr);
    }
}

bool SameImages(const FakeHost& a, const FakeHost& b) {
    // Dereferences each bitmap without a null check, so both hosts must hold all of these images.
    for (int32_t command = hcGetImage; command <= hcGetScratch; ++command) {
        if (!SamePixels(*a.Bitmap(command), *b.Bitmap(command))) return false;
    }
    return true;
}

// Each bitmap is stored at its command value as the index, so hcGetTile must stay below 8.
std::array<std::unique_ptr<TIEBitmap>, 8> Snapshot(const FakeHost& host) {
    std::array<std::unique_ptr<TIEBitmap>, 8> copies;
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        if (host.Bitmap(command) != nullptr) copies[command] = Copy(*host.Bitmap(command));
    }
    return copies;
}

bool Unchanged(const FakeHost& host, const std::array<std::unique_ptr<TIEBitmap>, 8>& before) {
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        const TIEBitmap* bitmap = host.Bitmap(command);
        // A bitmap that is present on one side and absent on the other counts as a change.
        if ((bitmap == nullptr) != (before[command] == nullptr)) return false;
        if (bitmap != nullptr && !SamePixels(*bitmap, *before[command])) return false;
    }
    return true;
}

bool RunRemapAlone(RemapRig& rig, const EngineSettings& settings) {
    settings(rig.engine);
    return rig.Run();
}

bool CommitSlicesAlone(RemapRig& rig, int32_t tilesX, int32_t tilesY,
                       const EngineSettings& settings) {
    TTesselate& e = rig.engine;
    e.progressCallback = {};  // the rig's reports read the remap maps
    rig.Fetch();
    SetSliceStartValues(e);
    const TIEBitmap& picture = rig.Bitmap(hcGetImage);
    // The grid's cells, truncated.
    e.tilesX = tilesX;
    e.tilesY = tilesY;
    // The cell size is truncated: a width of 36 on 5 tiles gives tileW 7.
    e.tileW = static_cast<int32_t>(static_cast<double>(picture.Width()) / tilesX);
    e.tileH = static_cast<int32_t>(static_cast<double>(picture.Height()) / tilesY);
    // Runs after the start values and the grid fields, so settings can override any of them.
    settings(e);
    TIEBitmap rendered;
    if (!e.RenderSlices(rendered)) return false;
    rendered.DrawToTIEBitmap(rig.Bitmap(hcGetImage), 0, 0);
    return true;
}
