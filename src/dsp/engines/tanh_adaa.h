#pragma once
// First-order antiderivative anti-aliasing: instead of f(v) the mean of f over the straight
// segment from the previous to the current pre-shaper value, (F(v) - F(v1)) / (v - v1), with F
// the antiderivative of f; f at the midpoint when the step is too small to divide by. Double
// precision, because the quotient takes the difference of nearly equal numbers. Written once
// for every lane type (lane_math.h).

#include "dsp/engines/engine_constants.h"
#include "dsp/engines/engine_state.h"

namespace vantor::dsp::engines {

// The quotient for antiderivative F and curve f; x1 is the previous value and becomes v.
template <class D, class Antiderivative, class Curve>
D adaaQuotient(D& x1, D v, Antiderivative&& antiderivative, Curve&& curve) noexcept {
    const D previous = previousOf(x1, v);
    const D step = v - previous;
    x1 = v;
    return pick(
        abs(step) < kAdaaEpsilon, [&] { return curve((previous + v) * 0.5); },
        [&] { return (antiderivative(v) - antiderivative(previous)) / step; });
}

// tanh with the static bias removed: v = x * gain + bias, the mean of tanh from the previous v
// to this one, minus tanhBias = tanh(bias) so that silence stays silent. The antiderivative is
// ln cosh u = |u| + ln((exp(-2|u|) + 1) / 2); the difference of the two logarithms is taken as
// the logarithm of their ratio, 2 atanh((e - e1) / (e + e1 + 2)) with e = exp(-2|v|), so each
// step costs one exponential (e1 is kept from the step before) and no logarithm.
// The gain may differ between evaluations (a lane of its own); the bias is the tone's.
template <class F, class G>
F tanhAdaa(EngineLanes<F>& s, F x, G gain, float bias, double tanhBias) noexcept {
    using D = DoubleLane<F>;
    const D v = widen(x) * widen(gain) + static_cast<double>(bias);
    const D e = exp(-2.0 * abs(v));
    const D x1 = previousOf(s.adaaX1, v);
    const D e1 = previousOf(s.adaaE1, e);
    const D step = v - x1;
    const D mean = pick(
        abs(step) < kAdaaEpsilon, [&] { return tanh((x1 + v) * 0.5); },
        [&] { return ((abs(v) - abs(x1)) + twoAtanh((e - e1) / ((e + e1) + 2.0))) / step; });
    s.adaaX1 = v;
    s.adaaE1 = e;
    return narrow(mean - tanhBias);
}

} // namespace vantor::dsp::engines
