#pragma once

#include <cstdio>
#include <cstdlib>

// A property every accepted input must have. A broken one aborts, which libFuzzer reports as a
// crash and saves the input that caused it.
inline void FuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", property);
        std::abort();
    }
}
