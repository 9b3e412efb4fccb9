// Many windows in a row, each opened, run and closed one of the two ways: every window, engine
// and widget goes with its window, and the heap does not grow from one cycle to the next. The
// sanitizer build finds leaks and stray accesses on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of bytes allocated and not yet freed (its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer counts the bytes of live allocations exactly; a few hash tables of the
// platform may still grow a step.
constexpr int kCycles = 200;
constexpr size_t kAllowedGrowth = 4 * 1024;
size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
// The C library's count includes the chunks its allocator keeps cached, which settle over a few
// hundred cycles; a window left behind takes far more than this each time.
constexpr int kCycles = 50;
constexpr size_t kAllowedGrowth = 64 * 1024;
size_t HeapInUse() { return mallinfo2().uordblks; }
#endif
constexpr int kWarmUpCycles = 10;

struct Ending {
    const char* name;
    std::function<void(LoadedModule&)> close;
};

const Ending kEndings[] = {
    {"FXH_Shutdown", [](LoadedModule& module) { module.shutdown(); }},
    {"a user close",
     [](LoadedModule&) {
         ToolWindow()->close();
         ProcessReleases();
     }},
};

TEST(ModuleCycles, OpenRunAndCloseManyTimesLeavesNothingBehind) {
    ModuleHost host(32, 24);
    GivePictures(host.images, 32, 24, 9);
    LoadedModule module;
    const qsizetype topLevelBefore = QApplication::topLevelWidgets().size();
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(ending.name);
        size_t afterWarmUp = 0;
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            if (cycle == kWarmUpCycles) afterWarmUp = HeapInUse();
            host.images.ClearCalls();
            ASSERT_EQ(module.Execute(host, cycle), 1);
            Press("btnApply");
            ending.close(module);
            // The host's event loop runs between its calls; without it the platform's queued
            // window events pile up.
            QCoreApplication::processEvents();
            ProcessReleases();
            ASSERT_EQ(host.images.EndChanges(), cycle + 1 + (&ending - kEndings) * kCycles);
            ASSERT_EQ(ToolWindowCount(), 0) << cycle;
            ASSERT_EQ(QApplication::topLevelWidgets().size(), topLevelBefore) << cycle;
        }
        const size_t after = HeapInUse();
        EXPECT_LE(after, afterWarmUp + kAllowedGrowth)
            << "grew by " << (after - afterWarmUp) << " bytes over " << kCycles - kWarmUpCycles
            << " cycles";
    }
}

}  // namespace
