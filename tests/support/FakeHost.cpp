#include "support/FakeHost.h"

#include "engine/Iplimageunit.h"
#include "engine/Tesselate.h"

FakeHost::FakeHost(int width, int height) {
    SetBitmap(hcGetImage, std::make_unique<TIEBitmap>(width, height, ie24RGB));
    SetBitmap(hcGetSource, std::make_unique<TIEBitmap>(width, height, ie24RGB));
    SetBitmap(hcGetIntensity, std::make_unique<TIEBitmap>(width, height, ie8g));
    SetBitmap(hcGetScratch, std::make_unique<TIEBitmap>(width, height, ie8g));
}

FakeHost::~FakeHost() {
    for (TIplBitmap* record : records_) FreeWrapper(record, false);
}

void FakeHost::SetBitmap(int32_t command, std::unique_ptr<TIEBitmap> bitmap) {
    FreeWrapper(records_.at(command), false);
    records_.at(command) = nullptr;
    bitmaps_.at(command) = std::move(bitmap);
    if (command != hcGetTile && bitmaps_[command] != nullptr) {
        records_[command] = WrapBitmap(bitmaps_[command].get());
    }
}

intptr_t FakeHost::Answer(int32_t command, int32_t arg1, int32_t arg2) {
    calls_.push_back({command, arg1, arg2});
    if (command == hcBeginChange) ++beginChanges_;
    if (command == hcEndChange) ++endChanges_;
    if (command < hcGetImage || command > hcGetTile || answerNull_[command]) return 0;
    if (command == hcGetTile) return reinterpret_cast<intptr_t>(bitmaps_[command].get());
    return reinterpret_cast<intptr_t>(records_[command]);
}

void FakeHost::Fetch(TTesselate& engine) const {
    engine.image = Record(hcGetImage);
    engine.source = Record(hcGetSource);
    engine.intensity = Record(hcGetIntensity);
    engine.scratchGray = Record(hcGetScratch);
    engine.mask = Record(hcGetMask);
    engine.contour = Record(hcGetContour);
    engine.tile = Bitmap(hcGetTile);
}

std::vector<int32_t> FakeHost::Commands() const {
    std::vector<int32_t> commands;
    for (const Call& call : calls_) commands.push_back(call.command);
    return commands;
}
