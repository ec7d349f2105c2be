#pragma once
// Four double lanes: two DoublePairs side by side, for filter sections that run in parallel
// (the low and high half of a crossover split, the input and output weighting of the loudness
// match), so that the AVX2 build steps both in one 256-bit register. With GCC and Clang this is
// a vector of the compiler's own, which the baseline build computes as two SSE2 halves and the
// AVX2 function versions as one register; elsewhere (and with VANTOR_PORTABLE_SIMD) it is a pair
// of DoublePairs. Either way each lane rounds exactly like its DoublePair lane.

#include "dsp/simd/simd_pair.h"

namespace vantor::dsp {

#if VANTOR_SIMD_SSE2 && defined(__GNUC__)

struct DoubleQuad {
    // Aligned like a DoublePair: a 32-byte aligned argument would need AVX's calling convention,
    // which the baseline functions do not have.
    using Lanes = double __attribute__((vector_size(32), aligned(16)));
    Lanes v;

    static DoubleQuad of(DoublePair low, DoublePair high) noexcept {
        return {__builtin_shufflevector(low.v, high.v, 0, 1, 2, 3)};
    }
    DoublePair low() const noexcept { return {__builtin_shufflevector(v, v, 0, 1)}; }
    DoublePair high() const noexcept { return {__builtin_shufflevector(v, v, 2, 3)}; }
};

inline DoubleQuad operator+(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.v + b.v};
}
inline DoubleQuad operator-(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.v - b.v};
}
inline DoubleQuad operator*(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.v * b.v};
}
// Each lane rounded to float and back, as widen(narrow(...)) of each half.
inline DoubleQuad roundToFloat(DoubleQuad a) noexcept {
    using Floats = float __attribute__((vector_size(16)));
    return {__builtin_convertvector(__builtin_convertvector(a.v, Floats), DoubleQuad::Lanes)};
}
// As finiteOrZero of each half: x - x is 0 exactly for finite x and NaN otherwise.
inline DoubleQuad finiteOrZero(DoubleQuad a) noexcept {
    const DoubleQuad::Lanes zero{};
    return {a.v - a.v == zero ? a.v : zero};
}

#else

struct DoubleQuad {
    DoublePair lo;
    DoublePair hi;

    static DoubleQuad of(DoublePair low, DoublePair high) noexcept { return {low, high}; }
    DoublePair low() const noexcept { return lo; }
    DoublePair high() const noexcept { return hi; }
};

inline DoubleQuad operator+(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.lo + b.lo, a.hi + b.hi};
}
inline DoubleQuad operator-(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.lo - b.lo, a.hi - b.hi};
}
inline DoubleQuad operator*(DoubleQuad a, DoubleQuad b) noexcept {
    return {a.lo * b.lo, a.hi * b.hi};
}
inline DoubleQuad roundToFloat(DoubleQuad a) noexcept {
    return {widen(narrow(a.lo)), widen(narrow(a.hi))};
}
inline DoubleQuad finiteOrZero(DoubleQuad a) noexcept {
    return {finiteOrZero(a.lo), finiteOrZero(a.hi)};
}

#endif

} // namespace vantor::dsp
