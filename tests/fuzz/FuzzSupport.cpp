#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "imaging/TIEBitmap.h"

void FuzzFail(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

float WildFloat(FuzzedDataProvider& in, float lo, float hi) {
    if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeFloatingPoint<float>();
    return in.ConsumeFloatingPointInRange(lo, hi);
}

void FillBytes(FuzzedDataProvider& in, TIEBitmap& bitmap) {
    uint8_t* bytes = bitmap.Bits();
    const size_t size = static_cast<size_t>(bitmap.RowLen()) * bitmap.Height();
    const size_t given = size > 0 ? in.ConsumeData(bytes, size) : 0;
    for (size_t i = given; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
}

bool SentLog::IsRun(int32_t first, int32_t total, int32_t last) const {
    std::vector<Entry> expected;
    if (first != 0) expected.push_back({first, 0, 0});
    for (int32_t done = 1; done <= total; ++done) expected.push_back({-1, done, total});
    expected.push_back({-1, 0, 0});
    if (last != 0) expected.push_back({last, 0, 0});
    return entries == expected;
}

// The font library keeps what it loads in caches for the life of the process; a target that
// lays out text meets them in the input that first needs a font. The leak checker asks this
// hook by its name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
