// The host's undo history: copies of the current image taken before each change, newest
// last, bounded by a number of steps and by their total bytes (the oldest go first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TIEBitmap;

class UndoHistory {
public:
    static constexpr size_t kMaxSteps = 16;
    static constexpr size_t kMaxBytes = size_t{1} << 30;

    explicit UndoHistory(size_t maxSteps = kMaxSteps, size_t maxBytes = kMaxBytes)
        : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

    // Keeps a copy of the bitmap's pixels; a copy larger than the byte limit is not kept.
    void Push(const TIEBitmap& bitmap);
    // Writes the newest copy back into the bitmap and forgets it. False with no copy, or when
    // the newest copy was taken of a bitmap of another geometry (it is dropped then).
    bool RestoreNewest(TIEBitmap& bitmap);
    void Clear();

    size_t Steps() const { return snapshots_.size(); }
    size_t Bytes() const { return bytes_; }

private:
    struct Snapshot {
        int width;
        int height;
        int format;
        std::vector<uint8_t> pixels;
    };

    size_t maxSteps_;
    size_t maxBytes_;
    std::deque<Snapshot> snapshots_;
    size_t bytes_ = 0;
};
