#include "engine/Tesselate.h"

#include "imaging/EnumNames.h"

TTesselate::TTesselate(THostCallback hostCallback, TProgressEvent progressCallback)
    : hostCallback(hostCallback), progressCallback(progressCallback) {}

void PrintTo(TIntensitySource source, std::ostream* os) {
    static constexpr const char* kNames[] = {"isInputImage", "isBackgroundTile", "isMask",
                                             "isContour"};
    PrintEnumName(os, "TIntensitySource", source, kNames);
}
