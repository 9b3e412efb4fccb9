#include "plugin/DllEntryPoint.h"

int32_t FXH_CALL DllEntryPoint(void* /*instance*/, uint32_t /*reason*/, void* /*reserved*/) {
    return 1;
}
