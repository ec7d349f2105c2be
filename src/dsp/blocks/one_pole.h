#pragma once
// The one-pole smoother s += (target - s) * a, the glide of every smoothed parameter, gain,
// power and delay in the processor, written once over the lane type (float, double, FloatPair,
// DoublePair). Pure functions; callable on the audio thread.

#include "dsp/simd/lane.h"

#include <cmath>

namespace vantor::dsp {

// The coefficient for a time constant: 1 - exp(-1 / (rate * seconds)), computed in double and
// stored as float, the precision the smoothers run in.
inline float onePoleCoefficient(double rate, double seconds) noexcept {
    return static_cast<float>(1.0 - std::exp(-1.0 / (rate * seconds)));
}

// One step towards target.
template <typename Lane> Lane onePoleStep(Lane s, Lane target, Lane a) noexcept {
    return s + (target - s) * a;
}

template <typename Lane> void smoothToward(Lane& s, Lane target, Lane a) noexcept {
    s = onePoleStep(s, target, a);
}

// True when the next step leaves the smoother where it is. The step is then the same
// computation every time, so the smoother stays put for as long as its target holds, and a run
// of samples may use the value without stepping it.
inline bool onePoleStalled(float s, float target, float a) noexcept {
    return onePoleStep(s, target, a) == s;
}

// The two-speed form: a towards a target above s, b towards one below (an envelope rises with
// its attack and falls with its release; a gain computer does the opposite).
template <typename Lane> Lane onePoleStep(Lane s, Lane target, Lane a, Lane b) noexcept {
    return s + (target - s) * select(target > s, a, b);
}

} // namespace vantor::dsp
