// What a host includes to load the plug-in: the callback it passes, the commands it answers,
// the image record it answers with, and the six entry points the module exports.
#pragma once

#include <cstdint>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"

#if defined(_WIN32) && !defined(_WIN64)
#define FXH_CALL __stdcall
#else
#define FXH_CALL
#endif

// Marks the six entry points as exported when the module itself is built; a host that includes
// this header only declares them.
#if defined(TESSELATOR_BUILDING_MODULE) && defined(_WIN32)
#define FXH_EXPORT __declspec(dllexport)
#elif defined(TESSELATOR_BUILDING_MODULE)
#define FXH_EXPORT __attribute__((visibility("default")))
#else
#define FXH_EXPORT
#endif

// Requests of FXH_Svc; each acts only on a live tool window, every other code does nothing.
enum TFxhService : int32_t {
    svcImageChanged = 1,  // parameter: the host's new current TIplBitmap*, or null for none
    svcHide = 3,          // parameter ignored
    svcShow = 4,          // parameter ignored; showing a hidden window asks for hcGetImage
};

// The texts of FXH_Identification and FXH_Description are zero-terminated UTF-16 (char16_t),
// owned by the module and unchanged at one address until it is unloaded: read them up to the
// terminating u'\0', e.g. std::u16string_view(text) or QString::fromUtf16(text); never free
// or write them.
extern "C" {

// "Tesselator v1.0".
FXH_EXPORT const char16_t* FXH_CALL FXH_Identification();
// 30.
FXH_EXPORT int32_t FXH_CALL FXH_PlugInVersion();
// What the plug-in does, in the host's simple HTML (639 characters).
FXH_EXPORT const char16_t* FXH_CALL FXH_Description();
// Opens the tool window over `hostWindow` (a native window id, or 0) with the host's callback,
// given as its two words; `closeCookie` comes back as the first argument of hcClosed. The
// window asks for hcGetImage before this returns. Always 1.
FXH_EXPORT int32_t FXH_CALL FXH_Execute(uintptr_t hostWindow, THostCallback::Code callbackCode,
                                        void* callbackObject, int32_t closeCookie);
// Destroys a live tool window without hcClosed; call it before unloading the module. Always 0.
FXH_EXPORT int32_t FXH_CALL FXH_Shutdown();
// A service request (TFxhService) with its parameter.
FXH_EXPORT void FXH_CALL FXH_Svc(int32_t code, intptr_t parameter);

}  // extern "C"

// The entry points as a host resolves them by name (e.g. QLibrary::resolve).
using FXH_IdentificationProc = const char16_t*(FXH_CALL*)();
using FXH_PlugInVersionProc = int32_t(FXH_CALL*)();
using FXH_DescriptionProc = const char16_t*(FXH_CALL*)();
using FXH_ExecuteProc = int32_t(FXH_CALL*)(uintptr_t, THostCallback::Code, void*, int32_t);
using FXH_ShutdownProc = int32_t(FXH_CALL*)();
using FXH_SvcProc = void(FXH_CALL*)(int32_t, intptr_t);
