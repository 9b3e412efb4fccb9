// Pixel loops written for the vectoriser, compiled once more for the wider vector units of
// newer x86-64 processors and chosen when the program loads. Each lane computes what the plain
// loop computes, so results do not depend on the clone chosen (the build forbids fused
// multiply-add, which alone would change them).
#pragma once

// Clang (the fuzzing build) takes no clones: it does not clone function templates.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(__SANITIZE_ADDRESS__)
#define TESSELATOR_VECTOR_CLONES \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define TESSELATOR_VECTOR_CLONES
#endif
