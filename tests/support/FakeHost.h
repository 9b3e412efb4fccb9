// A host for tests: owns its bitmaps, answers image commands with records built by WrapBitmap
// (or null where a test says so; a bare bitmap for hcGetTile) and records every command.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "imaging/TIEBitmap.h"

class TTesselate;

class FakeHost {
public:
    struct Call {
        int32_t command;
        int32_t arg1;
        int32_t arg2;
        friend bool operator==(const Call&, const Call&) = default;
    };

    // A current image and its source copy (ie24RGB, black), an intensity and a scratch image
    // (ie8g) of width x height; no mask, contour or tile.
    FakeHost(int width, int height);
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    THostCallback Callback() { return THostCallback::Bind<&FakeHost::Answer>(this); }
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2);

    // Gives the image of an image command (hcGetImage .. hcGetTile) a new bitmap, or none.
    void SetBitmap(int32_t command, std::unique_ptr<TIEBitmap> bitmap);
    TIEBitmap* Bitmap(int32_t command) const { return bitmaps_.at(command).get(); }
    // The record the host answers for commands 1..6 (null when it has no such image).
    TIplBitmap* Record(int32_t command) const { return records_.at(command); }
    // Makes the command answer null although the image exists.
    void AnswerNull(int32_t command, bool null = true) { answerNull_.at(command) = null; }

    // Points the engine at the images as a window's fetch does (null where there is none),
    // without recording commands.
    void Fetch(TTesselate& engine) const;

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<int32_t> Commands() const;
    void ClearCalls() { calls_.clear(); }
    int BeginChanges() const { return beginChanges_; }
    int EndChanges() const { return endChanges_; }

private:
    std::array<std::unique_ptr<TIEBitmap>, 8> bitmaps_{};
    std::array<TIplBitmap*, 8> records_{};
    std::array<bool, 8> answerNull_{};
    std::vector<Call> calls_;
    int beginChanges_ = 0;
    int endChanges_ = 0;
};
