#pragma once
// The engine stage: one engine for one channel of one band (or both channels in the lanes of a
// pair), per host sample. Bypasses at zero drive, evaluates twice per host sample in "2x HQ"
// (linear midpoint, two-tap average) and ends in a DC blocker. Audio thread, no allocation.

#include "dsp/engines/engine_table.h"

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

// Engine evaluation(s), then the DC blocker, for a driven stage.
template <class K, class F>
F stageEvaluate(EngineLanes<F>& s, typename K::Coefficients& c, F x, bool doubled) noexcept {
    F y;
    if (doubled) {
        const F mid = (narrow(s.prevIn) + x) * 0.5f;
        const F first = K::eval(s, c, mid);
        y = 0.5f * (first + K::eval(s, c, x));
    } else {
        y = K::eval(s, c, x);
    }
    s.prevIn = widen(x);
    const DoubleLane<F> wide = widen(y);
    const DoubleLane<F> u = finiteOrZero(wide - s.dcX1 + kDcBlockerPole * s.dcY1);
    s.dcX1 = wide;
    s.dcY1 = u;
    return narrow(u);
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
