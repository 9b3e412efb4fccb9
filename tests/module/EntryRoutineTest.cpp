// The module's entry routine goes on for every reason the loader gives.
#include <gtest/gtest.h>

#include "plugin/DllEntryPoint.h"

TEST(EntryRoutine, AnswersOneForEveryReason) {
    int instance = 0;
    for (const uint32_t reason :
         {+DLL_PROCESS_ATTACH, +DLL_PROCESS_DETACH, +DLL_THREAD_ATTACH, +DLL_THREAD_DETACH, 99u}) {
        EXPECT_EQ(DllEntryPoint(&instance, reason, nullptr), 1) << reason;
        EXPECT_EQ(DllEntryPoint(nullptr, reason, &instance), 1) << reason;
    }
}
