#include "plugin/NameTables.h"

// The first 12 filters; the imaging pack has more that the window does not offer.
const std::array<const char*, kResampleFilterCount> ResampleFilterNames = {
    "None",    "Triangle", "Hermite", "Bell",       "BSpline",  "Lanczos3",
    "Mitchell", "Nearest", "Linear",  "FastLinear", "Bilinear", "Bicubic",
};

// Five names differ from the operation's own: Divide is ielDiv, Multiply ielMul, Lighten
// ielMAX, Darken ielMIN, "Luminosity 2" ielLuminosity2.
const std::array<const char*, kRenderOperationCount> BlendModeNames = {
    "Normal",      "Add",          "Sub",          "Divide",
    "Multiply",    "OR",           "AND",          "XOR",
    "Lighten",     "Darken",       "Average",      "Screen",
    "Negation",    "Exclusion",    "Overlay",      "HardLight",
    "SoftLight",   "XFader",       "ColorEdge",    "ColorBurn",
    "InverseColorDodge", "InverseColorBurn", "SoftDodge", "SoftBurn",
    "Reflect",     "Glow",         "Freeze",       "Eat",
    "Subtractive", "Interpolation", "Stamp",       "Red",
    "Green",       "Blue",         "Hue",          "Saturation",
    "Color",       "Luminosity",   "StereoBW",     "StereoColor",
    "StereoColorDubois", "StereoEven", "StereoOdd", "Luminosity 2",
};
