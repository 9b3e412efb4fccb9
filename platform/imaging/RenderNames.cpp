// The names of the resample filters and render operations as the enumerations spell them.
#include <iterator>

#include "imaging/EnumNames.h"
#include "imaging/Render.h"

namespace {

constexpr const char* kFilterNames[] = {
    "rfNone",     "rfTriangle", "rfHermite", "rfBell",       "rfBSpline",  "rfLanczos3",
    "rfMitchell", "rfNearest",  "rfLinear",  "rfFastLinear", "rfBilinear", "rfBicubic",
};
static_assert(std::size(kFilterNames) == kResampleFilterCount);

constexpr const char* kOperationNames[] = {
    "ielNormal",
    "ielAdd",
    "ielSub",
    "ielDiv",
    "ielMul",
    "ielOR",
    "ielAND",
    "ielXOR",
    "ielMAX",
    "ielMIN",
    "ielAverage",
    "ielScreen",
    "ielNegation",
    "ielExclusion",
    "ielOverlay",
    "ielHardLight",
    "ielSoftLight",
    "ielXFader",
    "ielColorEdge",
    "ielColorBurn",
    "ielInverseColorDodge",
    "ielInverseColorBurn",
    "ielSoftDodge",
    "ielSoftBurn",
    "ielReflect",
    "ielGlow",
    "ielFreeze",
    "ielEat",
    "ielSubtractive",
    "ielInterpolation",
    "ielStamp",
    "ielRed",
    "ielGreen",
    "ielBlue",
    "ielHue",
    "ielSaturation",
    "ielColor",
    "ielLuminosity",
    "ielStereoBW",
    "ielStereoColor",
    "ielStereoColorDubois",
    "ielStereoEven",
    "ielStereoOdd",
    "ielLuminosity2",
};
static_assert(std::size(kOperationNames) == kRenderOperationCount);

}  // namespace

void PrintTo(TResampleFilter filter, std::ostream* os) {
    PrintEnumName(os, "TResampleFilter", filter, kFilterNames);
}

void PrintTo(TIERenderOperation operation, std::ostream* os) {
    PrintEnumName(os, "TIERenderOperation", operation, kOperationNames);
}
