// A module that loads but is not the plug-in the host wants: built once without FXH_Svc and
// once answering another version, for the host's refusals. Its entry points are declared by
// the plug-in's header, so their signatures are the ones a host resolves.
#include "plugin/TesselatorAbi.h"

extern "C" {

FXH_EXPORT const char16_t* FXH_CALL FXH_Identification() { return u"Fake"; }
FXH_EXPORT const char16_t* FXH_CALL FXH_Description() { return u"A module for the host's tests"; }
FXH_EXPORT int32_t FXH_CALL FXH_PlugInVersion() { return FAKE_VERSION; }
FXH_EXPORT int32_t FXH_CALL FXH_Execute(uintptr_t, TFxhCallbackCode, void*, int32_t) { return 1; }
FXH_EXPORT int32_t FXH_CALL FXH_Shutdown() { return 0; }
#ifndef FAKE_WITHOUT_SVC
FXH_EXPORT void FXH_CALL FXH_Svc(int32_t, intptr_t) {}
#endif

}  // extern "C"
