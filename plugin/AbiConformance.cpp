// The module's own types against the C header that hosts include: the same record layout, the
// same callback code, the same command values. Compile-time checks only; the 32-bit layout
// test compiles this file for a 32-bit target as well.
#include <cstddef>
#include <type_traits>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "plugin/TesselatorAbi.h"

// The record: same size, every field at the same offset and of the same type, the opaque
// pointers of the C record standing for the module's typed ones.
static_assert(sizeof(TIplBitmap) == sizeof(TFxhIplBitmap));
static_assert(alignof(TIplBitmap) == alignof(TFxhIplBitmap));

namespace {
template <class Module, class Wire>
constexpr bool kSameFieldType = std::is_same_v<Module, Wire> ||
                                (std::is_pointer_v<Module> && std::is_pointer_v<Wire>);
}  // namespace

#define SAME_FIELD(field)                                                                          \
    static_assert(offsetof(TIplBitmap, field) == offsetof(TFxhIplBitmap, field) &&                 \
                      kSameFieldType<decltype(TIplBitmap::field), decltype(TFxhIplBitmap::field)>, \
                  "TIplBitmap::" #field " lies where the C record has it")
SAME_FIELD(bitmap);
SAME_FIELD(header);
SAME_FIELD(alphaHeader);
SAME_FIELD(bitsOrigin);
SAME_FIELD(bits);
SAME_FIELD(alphaBitsOrigin);
SAME_FIELD(alphaBits);
SAME_FIELD(rowStride);
SAME_FIELD(reserved);
SAME_FIELD(iplType);
#undef SAME_FIELD

// The callback: the module calls the code through the very type a host passes, and keeps the
// two words, code then object.
static_assert(std::is_same_v<THostCallback::Code, TFxhCallbackCode>);
static_assert(sizeof(THostCallback) == sizeof(TFxhCallbackCode) + sizeof(void*));

// The commands the engine and window send are the ones a host answers.
namespace {
constexpr bool SameCommand(THostCommand module, TFxhCommand host) {
    return static_cast<int32_t>(module) == static_cast<int32_t>(host);
}
}  // namespace
static_assert(SameCommand(hcClosed, fxhClosed));
static_assert(SameCommand(hcGetImage, fxhGetImage));
static_assert(SameCommand(hcGetSource, fxhGetSource));
static_assert(SameCommand(hcGetIntensity, fxhGetIntensity));
static_assert(SameCommand(hcGetScratch, fxhGetScratch));
static_assert(SameCommand(hcGetMask, fxhGetMask));
static_assert(SameCommand(hcGetContour, fxhGetContour));
static_assert(SameCommand(hcGetTile, fxhGetTile));
static_assert(SameCommand(hcBeginChange, fxhBeginChange));
static_assert(SameCommand(hcUndo, fxhUndo));
static_assert(SameCommand(hcEndChange, fxhEndChange));
