// The test's side of the plug-in boundary: the built module loaded with QLibrary and driven
// through its six entry points only, a host that answers through the C form of the callback
// (code and object words), and the module's window found through Qt's top-level widgets.
#pragma once

#include <QLibrary>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "plugin/TesselatorAbi.h"
#include "support/FakeHost.h"

// The fake host's images and call log behind the C callback; `onCommand` runs before each
// answer, so a test can call back into the module from inside a host command. Another fake
// host may take over the answers (a host that switches to other pictures).
class ModuleHost {
public:
    ModuleHost(int width, int height) : images(width, height) {}

    static intptr_t Answer(void* object, int32_t command, int32_t arg1, int32_t arg2);
    THostCallback::Code Code() const { return &Answer; }
    void* Object() { return this; }

    FakeHost images;
    FakeHost* answering = &images;
    std::function<void(int32_t command)> onCommand;
};

// The module, loaded for the life of the object; unloaded after a last FXH_Shutdown and the
// release of whatever that left to the event loop.
class LoadedModule {
public:
    LoadedModule();
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool Loaded() const { return library_.isLoaded(); }
    // FXH_Execute with the host's callback words.
    int32_t Execute(ModuleHost& host, int32_t closeCookie = 0, uintptr_t hostWindow = 0);
    // Unloads as the module stands, without a last FXH_Shutdown (a test of unloading itself).
    bool UnloadAsIs() { return library_.unload(); }

    FXH_IdentificationProc identification = nullptr;
    FXH_PlugInVersionProc version = nullptr;
    FXH_DescriptionProc description = nullptr;
    FXH_ExecuteProc execute = nullptr;
    FXH_ShutdownProc shutdown = nullptr;
    FXH_SvcProc svc = nullptr;

private:
    QLibrary library_;
};

// The module's tool window among the top-level widgets (by its caption), or null; a window
// awaiting its release counts until ProcessReleases has run.
QWidget* ToolWindow();
// How many top-level widgets carry the tool window's caption.
int ToolWindowCount();
// Runs the releases (deferred deletions) that the host's event loop would run next.
void ProcessReleases();

// A control of the tool window by its name; fails the test when missing.
template <class T>
T* Control(const char* name) {
    QWidget* window = ToolWindow();
    return window != nullptr ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
// Clicks the named button of the tool window.
void Press(const char* name);
// Sets the named control as a user would: a slider's or spin edit's value, a combo box's or
// radio group's item, a check box's state (0 or 1).
void SetControl(const char* name, int value);
// Clicks the item of the mode list.
void SelectMode(int item);
