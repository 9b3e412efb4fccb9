// The byte oracle of a Run pressed by the module fuzz target: the picture the Run fetched, as it
// stood at hcGetImage, and the settings the window's controls stand for at hcBeginChange; once
// the press has returned, a remap Run whose every answer was honest must have left exactly the
// bytes of the engine alone, run with those settings on that picture.
#pragma once

#include <array>
#include <memory>

#include "fuzz/HostileHost.h"
#include "fuzz/ToolWindowDriver.h"

class RunCheck {
public:
    // Before the press.
    void Start(HostileHost& host);
    // Every command the host answers during the press, before actions armed for it run.
    void See(int32_t command, HostileHost& host);
    // After the press.
    void Finish(HostileHost& host);

private:
    bool watching_ = false;
    int picture_ = -1;
    std::array<std::unique_ptr<TIEBitmap>, 8> fetched_;
    bool began_ = false;
    RemapReading reading_;
};
