// What the fuzz targets share: an oracle that ends the run when a property breaks, values drawn
// mostly in a useful range and now and then from the whole type, and a log of what a run sends
// to the host and to the progress display, in order.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Tesselate.h"

// Ends the run with the broken property and where it was checked.
[[noreturn]] void FuzzFail(const char* file, int line, const char* what);
#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzFail(__FILE__, __LINE__, #condition))

// An integer in lo..hi, or now and then any value of its type.
template <class T>
T Wild(FuzzedDataProvider& in, T lo, T hi) {
    if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeIntegral<T>();
    return in.ConsumeIntegralInRange(lo, hi);
}

// A float in lo..hi, or now and then any float, infinities and NaN included.
float WildFloat(FuzzedDataProvider& in, float lo, float hi);

// Fills a bitmap's pixels from the input (the rest repeat a pattern when the input runs out).
void FillBytes(FuzzedDataProvider& in, TIEBitmap& bitmap);

// Everything a run sends: host commands as {command, 0, 0}, progress as {-1, done, total}.
struct SentLog {
    struct Entry {
        int32_t what, a, b;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    intptr_t Host(int32_t command, int32_t arg1, int32_t arg2) {
        entries.push_back({command, arg1, arg2});
        return 0;
    }
    void Progress(int32_t done, int32_t total) { entries.push_back({-1, done, total}); }
    THostCallback HostCallback() { return THostCallback::Bind<&SentLog::Host>(this); }
    TProgressEvent ProgressCallback() { return TProgressEvent::Bind<&SentLog::Progress>(this); }

    // Exactly: (first command), progress 1..total of total, progress (0, 0), (last command);
    // a command of 0 is left out.
    bool IsRun(int32_t first, int32_t total, int32_t last) const;

    std::vector<Entry> entries;
};
