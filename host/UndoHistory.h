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

    // Keeps a copy of the bitmap's pixels. A copy larger than the byte limit, or one there is
    // no memory for, is not kept (counted in Unkept).
    void Push(const TIEBitmap& bitmap);
    // Writes the newest copy back into the bitmap and forgets it. False with no copy, while a
    // change is open (the copy stays), or when the newest copy was taken of a bitmap of
    // another geometry (it is dropped then).
    bool RestoreNewest(TIEBitmap& bitmap);
    // Forgets every copy and any open change.
    void Clear();

    // A change of the bitmap, from its begin to its end. A begin inside an open change is part
    // of that change: only the outermost begin keeps a copy, so one restore undoes them all and
    // no copy of a half-written picture is ever kept. An end with no open change does nothing.
    void BeginChange(const TIEBitmap& bitmap);
    void EndChange();
    bool Changing() const { return openChanges_ > 0; }

    size_t Steps() const { return snapshots_.size(); }
    size_t Bytes() const { return bytes_; }
    // Running counts, never reset: the oldest copies the bounds dropped, and the copies that
    // were not kept. Either means an earlier state can no longer be reached.
    size_t DroppedOldest() const { return droppedOldest_; }
    size_t Unkept() const { return unkept_; }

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
    int openChanges_ = 0;
    size_t droppedOldest_ = 0;
    size_t unkept_ = 0;
};
