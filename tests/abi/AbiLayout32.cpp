// Compiled with -m32: the host's record must be ten 32-bit words in the shared order.
#include <cstddef>

#include "engine/HostCallback.h"
#include "engine/IplBitmap.h"
#include "plugin/TesselatorAbi.h"

static_assert(sizeof(void*) == 4, "compile this file for a 32-bit target");
static_assert(sizeof(TIplBitmap) == 40);
static_assert(offsetof(TIplBitmap, bitmap) == 0);
static_assert(offsetof(TIplBitmap, header) == 4);
static_assert(offsetof(TIplBitmap, alphaHeader) == 8);
static_assert(offsetof(TIplBitmap, bitsOrigin) == 12);
static_assert(offsetof(TIplBitmap, bits) == 16);
static_assert(offsetof(TIplBitmap, alphaBitsOrigin) == 20);
static_assert(offsetof(TIplBitmap, alphaBits) == 24);
static_assert(offsetof(TIplBitmap, rowStride) == 28);
static_assert(offsetof(TIplBitmap, reserved) == 32);
static_assert(offsetof(TIplBitmap, iplType) == 36);
// The callback crosses the boundary as two words, code then object.
static_assert(sizeof(THostCallback) == 8);
static_assert(sizeof(THostCallback::Code) == 4);
