#pragma once
// First-order antiderivative anti-aliasing of tanh with the static bias removed. Instead of
// tanh(v) it returns the mean of tanh over the segment from the previous to the current
// pre-shaper value, (lnCosh(v) - lnCosh(v1)) / (v - v1), in double precision because the
// division takes the difference of nearly equal numbers.

#include "dsp/engine_state.h"

#include <cmath>

namespace vantor::dsp {

// Below this input step the quotient is replaced by tanh at the midpoint.
inline constexpr double kAdaaEpsilon = 1e-5;

// ln cosh u without overflow: |u| + ln((exp(-2|u|) + 1) / 2).
inline double lnCosh(double u) noexcept {
    const double a = std::fabs(u);
    return a + std::log((std::exp(-2.0 * a) + 1.0) * 0.5);
}

struct TanhAdaa {
    static float process(EngineState& state, float x, float gain, float bias) noexcept {
        const double beta = bias;
        const double v = static_cast<double>(x) * static_cast<double>(gain) + beta;
        const double x1 = state.adaaX1;
        double mean;
        if (std::fabs(v - x1) < kAdaaEpsilon) {
            mean = std::tanh((x1 + v) * 0.5);
        } else {
            mean = (lnCosh(v) - lnCosh(x1)) / (v - x1);
        }
        state.adaaX1 = v;
        return static_cast<float>(mean - std::tanh(beta));
    }
};

} // namespace vantor::dsp
