#pragma once
// StereoBiquads with their channel states in register lanes, for runs of samples: load, step
// per sample, store. PairedBiquad holds one section (left and right in the lanes of one
// register), QuadBiquad two sections that run side by side. Each lane computes exactly what
// StereoBiquad::step computes.

#include "dsp/filters/stereo_biquad.h"
#include "dsp/simd/double_quad.h"
#include "dsp/simd/simd_pair.h"

namespace vantor::dsp {

// The transposed direct form II section over a lane type.
template <typename Lanes> struct BiquadLanes {
    Lanes b0;
    Lanes b1;
    Lanes b2;
    Lanes a1;
    Lanes a2;
    Lanes s1;
    Lanes s2;

    // Without Checked the non-finite guard is left out: a caller that verifies afterwards that
    // nothing became non-finite gets the same numbers for less work.
    template <bool Checked> Lanes stepChecked(Lanes x) noexcept {
        const Lanes y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        if constexpr (Checked) {
            return finiteOrZero(y);
        }
        return y;
    }
};

struct PairedBiquad : BiquadLanes<DoublePair> {
    explicit PairedBiquad(const StereoBiquad& q) noexcept
        : BiquadLanes<DoublePair>{DoublePair::all(q.b0),       DoublePair::all(q.b1),
                                  DoublePair::all(q.b2),       DoublePair::all(q.a1),
                                  DoublePair::all(q.a2),       DoublePair::of(q.s1L, q.s1R),
                                  DoublePair::of(q.s2L, q.s2R)} {}

    void store(StereoBiquad& q) const noexcept {
        q.s1L = s1.left();
        q.s1R = s1.right();
        q.s2L = s2.left();
        q.s2R = s2.right();
    }

    DoublePair step(DoublePair x) noexcept { return stepChecked<true>(x); }
};

// Two sections in four lanes: low() of the input and output is the first section's channel
// pair, high() the second's.
struct QuadBiquad : BiquadLanes<DoubleQuad> {
    QuadBiquad(const StereoBiquad& low, const StereoBiquad& high) noexcept
        : BiquadLanes<DoubleQuad>{
              both(low.b0, high.b0),
              both(low.b1, high.b1),
              both(low.b2, high.b2),
              both(low.a1, high.a1),
              both(low.a2, high.a2),
              DoubleQuad::of(DoublePair::of(low.s1L, low.s1R), DoublePair::of(high.s1L, high.s1R)),
              DoubleQuad::of(DoublePair::of(low.s2L, low.s2R),
                             DoublePair::of(high.s2L, high.s2R))} {}

    void store(StereoBiquad& low, StereoBiquad& high) const noexcept {
        low.s1L = s1.low().left();
        low.s1R = s1.low().right();
        low.s2L = s2.low().left();
        low.s2R = s2.low().right();
        high.s1L = s1.high().left();
        high.s1R = s1.high().right();
        high.s2L = s2.high().left();
        high.s2R = s2.high().right();
    }

private:
    static DoubleQuad both(double low, double high) noexcept {
        return DoubleQuad::of(DoublePair::all(low), DoublePair::all(high));
    }
};

} // namespace vantor::dsp
