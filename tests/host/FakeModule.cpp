// A module that loads but is not the plug-in the host wants: built once without FXH_Svc and
// once answering another version, for the host's refusals.
#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT const char16_t* FXH_Identification() { return u"Fake"; }
EXPORT const char16_t* FXH_Description() { return u"A module for the host's tests"; }
EXPORT int32_t FXH_PlugInVersion() { return FAKE_VERSION; }
EXPORT int32_t FXH_Execute(intptr_t, void*, void*, int32_t) { return 1; }
EXPORT int32_t FXH_Shutdown() { return 0; }
#ifndef FAKE_WITHOUT_SVC
EXPORT void FXH_Svc(int32_t, intptr_t) {}
#endif
