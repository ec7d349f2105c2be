#pragma once
// The engine stage: one engine for one channel of one band (or both channels in the lanes of a
// pair), per host sample. Bypasses at zero drive, evaluates twice per host sample in "2x HQ"
// (linear midpoint, two-tap average) and ends in a DC blocker. Audio thread, no allocation.

#include "dsp/engines/engine_table.h"

#include <type_traits>

namespace vantor::dsp {

using engines::stage::kBiasCentre;
using engines::stage::kBiasRange;
using engines::stage::kBypassDrive;
using engines::stage::kDcBlockerPole;
using engines::stage::kDriveGainSpan;

// BIT CRUSH and CYBER COMB always run at the host rate.
constexpr bool runsDoubleRate(int engine) noexcept {
    return engines::engineRow(engine).doubleRate;
}

namespace engines {

// The DC blocker behind the engine.
template <class F> F blockDc(EngineLanes<F>& s, F y) noexcept {
    const DoubleLane<F> wide = widen(y);
    const DoubleLane<F> u = finiteOrZero(wide - s.dcX1 + kDcBlockerPole * s.dcY1);
    s.dcX1 = wide;
    s.dcY1 = u;
    return narrow(u);
}

// The processor evaluates a kernel that allows it twice at once (twice_lanes.h); the
// straightforward evaluation with scalar lanes keeps one evaluation after the other, which the
// tests compare against.
template <class K, class F>
inline constexpr bool kEvaluatesTwice = (K::kTwice && std::is_same_v<F, FloatPair>);

template <class K, class F, class C>
Twice<F> evaluateTwice(EngineLanes<F>& s, C& c, Twice<F> x) noexcept {
    EngineLanes<Twice<F>> both = twiceOf(s);
    const Twice<F> y = K::eval(both, c, x);
    keepLater(s, both);
    return y;
}

// Engine evaluation(s), then the DC blocker, for a driven stage.
template <class K, class F>
F stageEvaluate(EngineLanes<F>& s, CoefficientsOf<K>& c, F x, bool doubled) noexcept {
    F y;
    if (doubled) {
        const F mid = (narrow(s.prevIn) + x) * 0.5f;
        if constexpr (kEvaluatesTwice<K, F>) {
            const Twice<F> both = evaluateTwice<K>(s, c, Twice<F>{mid, x});
            y = 0.5f * (both.first + both.second);
        } else {
            const F first = K::eval(s, c, mid);
            y = 0.5f * (first + K::eval(s, c, x));
        }
    } else {
        y = K::eval(s, c, x);
    }
    s.prevIn = widen(x);
    return blockDc(s, y);
}

// Two consecutive host samples at the host rate, evaluated at once: with the same coefficients
// (CoefficientsOf<K>) or with a drive each (CoefficientsOf<K, Twice<float>>).
template <class K, class F, class C>
Twice<F> stageEvaluateTwo(EngineLanes<F>& s, C& c, Twice<F> x) noexcept {
    const Twice<F> y = evaluateTwice<K>(s, c, x);
    s.prevIn = widen(x.second);
    const F first = blockDc(s, y.first);
    return {first, blockDc(s, y.second)};
}

// The bypassed stage: re-engaging starts the antiderivative from 0 and the midpoint from the
// last input.
template <class F> void stageBypass(EngineLanes<F>& s, F x) noexcept {
    s.adaaX1 = lane<DoubleLane<F>>(0.0);
    s.adaaE1 = lane<DoubleLane<F>>(1.0);
    s.prevIn = widen(x);
}

} // namespace engines

} // namespace vantor::dsp
