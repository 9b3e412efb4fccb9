// The module's six entry points. No exception leaves the module: each entry point that does
// more than answer a constant catches everything.
#include <iterator>

#include "engine/HostCallback.h"
#include "plugin/DllEntryPoint.h"
#include "plugin/TesselatorAbi.h"
#include "plugin/ToolWindowLifecycle.h"

namespace {

constexpr int32_t kPlugInVersion = 30;

// Static storage of the module: both texts keep their address until it is unloaded.
constexpr char16_t kIdentification[] = u"Tesselator v1.0";
constexpr char16_t kDescription[] =
    u"<b>Tesselator</b> is plugin that performs various tesselation effect upon current image. "
    u"Currently there are three tesselation modes:<BR><UL><LI>Kernel based remmaper: takes "
    u"intensity value of current pixel and it's surrounding pixels, multiplies them with "
    u"respective kernel values. Resultant values are combined to get current pixel "
    u"displacement.</LI><LI>Local gradient warping: calculates local gradient value to get "
    u"displacement of current pixel.</LI><LI>Grid slice - move and resize: Slices image in "
    u"small rectangles and moves and/or resizes them around canvas.</LI></UL><BR>There is also "
    u"a bunch of additional parameters to play with.";
static_assert(std::size(kDescription) == 639 + 1);

// The loader's calls of the entry routine, and the clean-up before the module is unmapped.
struct ModuleLoad {
    ModuleLoad() { DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr); }
    ~ModuleLoad() {
        try {
            ReleaseToolWindowAtUnload();
        } catch (...) {
        }
        DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    }
};

const ModuleLoad moduleLoad;

}  // namespace

extern "C" {

FXH_EXPORT const char16_t* FXH_CALL FXH_Identification() { return kIdentification; }

FXH_EXPORT int32_t FXH_CALL FXH_PlugInVersion() { return kPlugInVersion; }

FXH_EXPORT const char16_t* FXH_CALL FXH_Description() { return kDescription; }

FXH_EXPORT int32_t FXH_CALL FXH_Execute(uintptr_t hostWindow, TFxhCallbackCode callbackCode,
                                        void* callbackObject, int32_t closeCookie) {
    try {
        OpenToolWindow(hostWindow, THostCallback(callbackCode, callbackObject), closeCookie);
    } catch (...) {
    }
    return 1;
}

FXH_EXPORT int32_t FXH_CALL FXH_Shutdown() {
    try {
        ShutdownToolWindow();
    } catch (...) {
    }
    return 0;
}

FXH_EXPORT void FXH_CALL FXH_Svc(int32_t code, intptr_t parameter) {
    try {
        ServiceToolWindow(code, parameter);
    } catch (...) {
    }
}

}  // extern "C"
