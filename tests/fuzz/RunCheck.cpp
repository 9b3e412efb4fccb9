/*
 * Checks one Run press against the engine alone: Start clears the previous press's state and
 * starts watching, See keeps the picture snapshot taken at the press's first hcGetImage and the
 * settings read at its first hcBeginChange, and Finish replays those settings on that snapshot,
 * comparing bytes only for an honest remap.
 */
#include "fuzz/RunCheck.h"

#include <utility>

#include "fuzz/FuzzSupport.h"
#include "support/RemapRig.h"
#include "tests/module/EngineReference.h"

void RunCheck::Start(HostileHost& host) {
    *this = RunCheck{};
    watching_ = true;
    // Clears dishonesty left from earlier answers, so Finish judges only this press's answers.
    host.TakeDishonesty();
}

void RunCheck::See(int32_t command, HostileHost& host) {
    // The Run's own commands, not those of actions run from inside them.
    if (!watching_ || host.Depth() != 1) return;
    if (command == hcGetImage && picture_ < 0) {
        picture_ = host.CurrentIndex();
        fetched_ = Snapshot(host.Current());
    }
    if (command == hcBeginChange && !began_) {
        began_ = true;
        reading_ = ReadRemapSettings();
    }
}

void RunCheck::Finish(HostileHost& host) {
    watching_ = false;
    const bool remap = reading_.mode == 0 || reading_.mode == 1;
    if (host.TakeDishonesty() || !began_ || !remap) return;
    const TIEBitmap& image = *fetched_[hcGetImage];
    RemapRig alone(image.Width(), image.Height());
    // The snapshot's bitmaps move into the rig, so each press needs a fresh Start.
    for (int32_t command = hcGetImage; command <= hcGetTile; ++command) {
        alone.host.SetBitmap(command, std::move(fetched_[command]));
    }
    RunRemapAlone(alone, reading_.settings);
    FUZZ_CHECK(SameImages(host.Picture(picture_), alone.host) &&
               "a honestly fetched Run differs from the engine alone");
}
