#pragma once
// A broken property ends the run the way libFuzzer recognises as a crash, and says which one.

#include <cstdio>
#include <cstdlib>

namespace vantor::fuzz {

inline void fuzzCheck(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

} // namespace vantor::fuzz
