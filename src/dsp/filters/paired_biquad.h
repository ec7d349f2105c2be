#pragma once
// A StereoBiquad with both channel states in the lanes of one register, for runs of samples:
// load, step per sample, store. Each lane computes exactly what StereoBiquad::step computes.

#include "dsp/filters/stereo_biquad.h"
#include "dsp/simd/simd_pair.h"

namespace vantor::dsp {

struct PairedBiquad {
    DoublePair b0;
    DoublePair b1;
    DoublePair b2;
    DoublePair a1;
    DoublePair a2;
    DoublePair s1;
    DoublePair s2;

    explicit PairedBiquad(const StereoBiquad& q) noexcept
        : b0(DoublePair::all(q.b0)), b1(DoublePair::all(q.b1)), b2(DoublePair::all(q.b2)),
          a1(DoublePair::all(q.a1)), a2(DoublePair::all(q.a2)), s1(DoublePair::of(q.s1L, q.s1R)),
          s2(DoublePair::of(q.s2L, q.s2R)) {}

    void store(StereoBiquad& q) const noexcept {
        q.s1L = s1.left();
        q.s1R = s1.right();
        q.s2L = s2.left();
        q.s2R = s2.right();
    }

    DoublePair step(DoublePair x) noexcept { return stepChecked<true>(x); }

    // Without Checked the non-finite guard is left out: a caller that verifies afterwards that
    // nothing became non-finite gets the same numbers for less work.
    template <bool Checked> DoublePair stepChecked(DoublePair x) noexcept {
        const DoublePair y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        if constexpr (Checked) {
            return finiteOrZero(y);
        }
        return y;
    }
};

} // namespace vantor::dsp
