// The module's entry routine, called by the loader when the module is mapped and before it is
// unmapped (and, on Windows, when threads start and end). Not exported.
#pragma once

#include <cstdint>

#include "plugin/TesselatorAbi.h"

enum TDllReason : uint32_t {
    DLL_PROCESS_DETACH = 0,
    DLL_PROCESS_ATTACH = 1,
    DLL_THREAD_ATTACH = 2,
    DLL_THREAD_DETACH = 3,
};

// Answers 1 (go on) for every reason; the units' start-up and clean-up are the loader's.
int32_t FXH_CALL DllEntryPoint(void* instance, uint32_t reason, void* reserved);
