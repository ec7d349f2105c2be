#pragma once
// Keeps subnormal numbers out of the recursive states, so that a decaying tail costs no more
// than a loud passage even when the caller has not set flush-to-zero. Values this small are
// hundreds of decibels below anything audible; replacing them by 0 changes no audible sample.

#include <cmath>

namespace vantor::dsp {

// Input samples and state words below this magnitude count as silence (about -600 dBFS).
inline constexpr float kSilenceFloor = 1e-30f;
inline constexpr double kSilenceFloorDouble = 1e-30;

inline float silenceTiny(float v) noexcept {
    return std::fabs(v) < kSilenceFloor ? 0.0f : v;
}

inline void flushTiny(float& v) noexcept {
    if (std::fabs(v) < kSilenceFloor) {
        v = 0.0f;
    }
}
inline void flushTiny(double& v) noexcept {
    if (std::fabs(v) < kSilenceFloorDouble) {
        v = 0.0;
    }
}

} // namespace vantor::dsp
