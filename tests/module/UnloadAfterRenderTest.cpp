// Unloading the module after it has rendered slices with a resampling filter, in a program of
// its own so that no earlier test has left the module mapped or rendered before. Whatever a
// render leaves on its threads must not keep the module mapped: a module that stays would keep
// its variables for the next load and, unloaded without a last FXH_Shutdown, its window.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/module/EngineReference.h"
#include "tests/module/ModuleHost.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Whether the module is still mapped into the process.
bool ModuleMapped() {
    void* handle = dlopen(TESSELATOR_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);  // the reference RTLD_NOLOAD took
    return true;
}

// Slices of 4 x 4 tiles resized at random and resampled with Lanczos, previewed and then run
// into the host's current image.
void RenderResampledSlices(ModuleHost& host) {
    SelectMode(2);
    SetControl("editSliceTilesX", 4);
    SetControl("editSliceTilesY", 4);
    SetControl("chkSliceResize", 1);
    SetControl("chkSliceResizeRange", 1);
    SetControl("comboSliceResample", rfLanczos3);
    Press("btnSlicePreview");
    const auto before = Snapshot(host.images);
    host.images.ClearCalls();
    Press("btnApply");
    EXPECT_EQ(host.images.Commands(), kChangeCommands);
    EXPECT_FALSE(Unchanged(host.images, before));
}

TEST(ModuleUnloadAfterSlices, LeavesNeitherTheModuleNorItsWindow) {
    struct Row {
        const char* name;
        bool shutDownFirst;
    };
    for (const Row& row : {Row{"after a last FXH_Shutdown", true}, Row{"as it stands", false}}) {
        SCOPED_TRACE(row.name);
        ModuleHost host(kWidth, kHeight);
        GivePictures(host.images, kWidth, kHeight, 3);
        LoadedModule module;
        ASSERT_TRUE(module.Loaded());
        ASSERT_EQ(module.Execute(host), 1);
        ASSERT_NE(ToolWindow(), nullptr);
        RenderResampledSlices(host);
        if (row.shutDownFirst) {
            module.shutdown();
            ProcessReleases();
        }
        ASSERT_TRUE(module.UnloadAsIs());
        EXPECT_FALSE(ModuleMapped());
        ProcessReleases();
        EXPECT_EQ(ToolWindowCount(), 0);
    }
}

}  // namespace
