// The host side of the module fuzz target. It holds two pictures and answers the module's image
// commands from the current one, each answer chosen by the input: honest, null, a bitmap of
// the wrong size or pixel format, a record whose header lies, or another command's record. It
// runs actions armed to happen from inside the n-th command to come, and checks on every
// command what the module may never do to the host's images.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/HostCallback.h"
#include "support/FakeHost.h"
#include "support/RecordLies.h"

class HostileHost {
public:
    static constexpr int kPictures = 2;

    explicit HostileHost(FuzzedDataProvider& in);
    ~HostileHost();
    HostileHost(const HostileHost&) = delete;
    HostileHost& operator=(const HostileHost&) = delete;

    // The callback's C form, as FXH_Execute takes it.
    static intptr_t Callback(void* object, int32_t command, int32_t arg1, int32_t arg2);

    FakeHost& Picture(int index) { return *pictures_.at(index); }
    FakeHost& Current() { return Picture(current_); }
    int CurrentIndex() const { return current_; }
    // The other picture answers from now on; the host's own change of its current image.
    void SwitchPicture();
    // Gives a picture that the window can no longer show new bitmaps of a new size, freeing the
    // old ones and their records.
    void Replace(int index);

    // Runs `action` from inside the command `commandsAhead` commands from now (1: the next).
    void Arm(int commandsAhead, std::function<void()> action);
    // How many commands the host is answering now: above 0, an action runs from inside the
    // module.
    int Depth() const { return depth_; }
    bool InCommand() const { return depth_ > 0; }
    // Whether a change (hcBeginChange up to its hcEndChange) is open.
    bool Changing() const { return changing_; }
    // Answers since the last call that were not the current picture's own records.
    bool TakeDishonesty() { return std::exchange(dishonest_, false); }

    // Called first for every command with its arguments (the fuzz target's own properties).
    std::function<void(int32_t command, int32_t arg1, int32_t arg2)> observe;

    // No mask, contour or tile changed, ever; outside a change no current image changed since
    // the last change ended.
    void CheckImages() const;

private:
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2);
    intptr_t ChosenAnswer(int32_t command);
    intptr_t Honest(int32_t command) const;
    intptr_t Odd(int32_t command, int width, int height, TIEPixelFormat format);
    intptr_t Lie(int32_t command);
    intptr_t OtherCommands(int32_t command);
    void RememberImages();

    struct Armed {
        long long atCommand;
        std::function<void()> action;
    };

    FuzzedDataProvider& in_;
    std::array<std::unique_ptr<FakeHost>, kPictures> pictures_;
    int current_ = 0;
    unsigned seed_ = 1;
    long long commands_ = 0;
    int depth_ = 0;
    bool changing_ = false;
    bool dishonest_ = false;
    std::vector<Armed> armed_;
    // Bitmaps and records of the odd answers, kept to the end of the input.
    std::vector<std::unique_ptr<TIEBitmap>> oddBitmaps_;
    std::vector<TIplBitmap*> oddRecords_;
    std::vector<std::unique_ptr<ForgedRecord>> forged_;
    std::array<std::vector<uint8_t>, kPictures> images_;
    std::array<std::array<std::vector<uint8_t>, 3>, kPictures> readOnly_;
};
