#pragma once
// One vocabulary for the lane types a formula is written over: float and double (one channel,
// as the display curve and the per-channel evaluation use them) and FloatPair and DoublePair
// (both channels in one register, as the processor uses them). A formula written with these
// helpers and the ordinary operators compiles for all four and rounds the same in every lane.
//
// The scalar overloads keep the semantics of their paired forms: maxOf and minOf are std::max
// and std::min (the first argument wins a tie and a NaN second argument), select picks by a
// comparison result, anyOf and allOf reduce a comparison result to one decision.

#include "dsp/simd/simd_pair.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vantor::dsp {

// A constant in every lane.
template <typename Lane> Lane lane(double c) noexcept {
    if constexpr (std::is_same_v<Lane, float>) {
        return static_cast<float>(c);
    } else if constexpr (std::is_same_v<Lane, double>) {
        return c;
    } else if constexpr (std::is_same_v<Lane, FloatPair>) {
        return FloatPair::all(static_cast<float>(c));
    } else if constexpr (std::is_same_v<Lane, DoublePair>) {
        return DoublePair::all(c);
    } else {
        return Lane::all(c); // a lane type built of these, such as two evaluations' pairs
    }
}

inline float abs(float a) noexcept {
    return std::fabs(a);
}
inline double abs(double a) noexcept {
    return std::fabs(a);
}
inline float maxOf(float a, float b) noexcept {
    return std::max(a, b);
}
inline double maxOf(double a, double b) noexcept {
    return std::max(a, b);
}
inline float minOf(float a, float b) noexcept {
    return std::min(a, b);
}
inline double minOf(double a, double b) noexcept {
    return std::min(a, b);
}
inline float clampTo(float v, float lo, float hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}
inline double clampTo(double v, double lo, double hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}
inline float select(bool mask, float yes, float no) noexcept {
    return mask ? yes : no;
}
inline double select(bool mask, double yes, double no) noexcept {
    return mask ? yes : no;
}

inline bool anyOf(bool mask) noexcept {
    return mask;
}
inline bool allOf(bool mask) noexcept {
    return mask;
}
inline bool anyOf(FloatMask mask) noexcept {
    return mask.any();
}
inline bool allOf(FloatMask mask) noexcept {
    return mask.all();
}
inline bool anyOf(PairMask mask) noexcept {
    return mask.any();
}
inline bool allOf(PairMask mask) noexcept {
    return mask.all();
}

} // namespace vantor::dsp
