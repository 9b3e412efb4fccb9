#include "host/UndoHistory.h"

#include <algorithm>
#include <new>

#include "imaging/TIEBitmap.h"

namespace {

size_t PixelBytes(const TIEBitmap& bitmap) {
    return static_cast<size_t>(bitmap.RowLen()) * static_cast<size_t>(bitmap.Height());
}

}  // namespace

void UndoHistory::Push(const TIEBitmap& bitmap) {
    if (maxSteps_ == 0) return;  // no history wanted
    const size_t size = PixelBytes(bitmap);
    if (size > maxBytes_) {
        ++unkept_;
        return;
    }
    // Make room first, so the history never holds more than its limits, even for a moment.
    while (!snapshots_.empty() && (snapshots_.size() >= maxSteps_ || bytes_ + size > maxBytes_)) {
        bytes_ -= snapshots_.front().pixels.size();
        snapshots_.pop_front();
        ++droppedOldest_;
    }
    const uint8_t* bits = bitmap.Bits();
    try {
        snapshots_.push_back({bitmap.Width(), bitmap.Height(), bitmap.PixelFormat(),
                              std::vector<uint8_t>(bits, bits + size)});
    } catch (const std::bad_alloc&) {
        ++unkept_;
        return;
    }
    bytes_ += size;
}

bool UndoHistory::RestoreNewest(TIEBitmap& bitmap) {
    // Restoring under a change in progress would lose that change's own step.
    if (snapshots_.empty() || Changing()) return false;
    Snapshot snapshot = std::move(snapshots_.back());
    snapshots_.pop_back();
    bytes_ -= snapshot.pixels.size();
    if (snapshot.width != bitmap.Width() || snapshot.height != bitmap.Height() ||
        snapshot.format != bitmap.PixelFormat() || snapshot.pixels.size() != PixelBytes(bitmap)) {
        return false;
    }
    std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), bitmap.Bits());
    return true;
}

void UndoHistory::Clear() {
    snapshots_.clear();
    bytes_ = 0;
    openChanges_ = 0;
}

void UndoHistory::BeginChange(const TIEBitmap& bitmap) {
    if (openChanges_++ == 0) Push(bitmap);
}

void UndoHistory::EndChange() {
    if (openChanges_ > 0) --openChanges_;
}
