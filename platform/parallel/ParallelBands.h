// The one parallel loop of the module: pure pixel work split into bands of an index range.
// Everything above the platform layer goes through it, so the number of threads is capped here
// and nowhere else. Bands may run in any order and on any thread; a body must write only what
// its own indices own.
#pragma once

#include <type_traits>
#include <utility>

namespace parallel {

// A body called as body(begin, end) for disjoint bands covering [0, count).
using BandFunction = void (*)(void* context, int begin, int end);

// Splits [0, count) into count / grain bands (at least one) of near-equal size, so each holds at
// least `grain` indices when count allows, and runs them on the shared thread pool; returns when
// every band is done. Nothing runs for count <= 0; a grain below 1 counts as 1.
void RunBands(int count, int grain, BandFunction body, void* context);

template <class Body>
void ParallelBands(int count, int grain, Body&& body) {
    using Plain = std::remove_reference_t<Body>;
    RunBands(
        count, grain,
        [](void* context, int begin, int end) { (*static_cast<Plain*>(context))(begin, end); },
        const_cast<void*>(static_cast<const void*>(&body)));
}

// How many threads a parallel loop uses at most (at least 1).
int Threads();
// Caps the threads of every parallel loop at `threads`; 1 runs every band on the calling
// thread, 0 or less restores the default (one per core).
void SetThreads(int threads);

}  // namespace parallel
