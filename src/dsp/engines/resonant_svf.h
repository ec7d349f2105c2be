#pragma once
// Trapezoidal state-variable filter whose input subtracts a tanh-saturated copy of the low-pass
// state, so resonance compresses instead of running away. Double precision; the integrators are
// svfIc1 and svfIc2 of the engine memory. Written once for every lane type (lane_math.h): the
// design for a fixed cutoff runs in scalar double when the tone moves, the design for an
// envelope-swept cutoff in the lanes.

#include "dsp/engines/engine_constants.h"
#include "dsp/engines/engine_state.h"
#include "dsp/simd/vector_math.h"

#include <type_traits>

namespace vantor::dsp::engines {

template <class D> struct SvfCoefficients { D a1, a2, a3; };

// sin and cos of an angle in [0, pi/4]: the standard functions for a scalar lane, the series of
// vector_math.h for a pair.
inline void sinCosSmall(double z, double& s, double& c) noexcept {
    s = std::sin(z);
    c = std::cos(z);
}
inline void sinCosSmall(DoublePair z, DoublePair& s, DoublePair& c) noexcept {
    vmath::sinCosQuarter(z, s, c);
}
template <class D> void sinCosSmall(const Twice<D>& z, Twice<D>& s, Twice<D>& c) noexcept {
    sinCosSmall(z.first, s.first, c.first);
    sinCosSmall(z.second, s.second, c.second);
}

// sin and cos of the prewarping angle pi fc / rate, the cutoff limited to [60 Hz, 0.42 rate]. The
// angle is at most 0.42 pi, so its half lies within the series' range.
template <class D> struct SvfAngle { D s, c; };
template <class D> SvfAngle<D> svfAngle(D cutoff, double rate) noexcept {
    const double highest = svf::kMaxCutoffRatio * rate;
    const D fc = select(cutoff > highest, lane<D>(highest),
                        select(cutoff < svf::kMinCutoff, lane<D>(svf::kMinCutoff), cutoff));
    D sh;
    D ch;
    sinCosSmall((0.5 * vmath::kPi) * fc / rate, sh, ch);
    return {2.0 * sh * ch, (ch - sh) * (ch + sh)};
}

// g = tan of the angle, R = 1 / max(Q, 0.55) and a1 = 1 / (1 + g (g + R)), a2 = a1 g, a3 = a2 g.
// With g = sin / cos this is a1 = cos^2 / n, a2 = sin cos / n, a3 = sin^2 / n,
// n = cos^2 + sin (sin + R cos): one division and no tangent. The resonance R may have lanes of
// its own (one per evaluation); the design then has them too.
template <class D, class R> auto designSvf(const SvfAngle<D>& angle, R r) noexcept {
    const D s = angle.s;
    const D c = angle.c;
    const auto inverse = 1.0 / (c * c + s * (s + r * c));
    return SvfCoefficients<std::decay_t<decltype(inverse)>>{c * c * inverse, s * c * inverse,
                                                            s * s * inverse};
}

template <class Q> Q svfResonance(Q q) noexcept {
    return 1.0 / maxOf(q, lane<Q>(svf::kMinQ));
}

template <class D> struct SvfOutputs {
    D lp;
    D bp;
};

// One filter step on the integrators ic1, ic2 for input x with feedback shaping k; returns
// low-pass and band-pass.
template <class D, class C, class K>
SvfOutputs<D> svfAdvance(D& ic1, D& ic2, const SvfCoefficients<C>& a, D x, K k) noexcept {
    const D w = x - tanhOver(k * ic2, k);
    const D bp = a.a1 * ic1 + a.a2 * w;
    const D lp = ic2 + a.a2 * ic1 + a.a3 * w;
    ic1 = finiteOrZero(2.0 * bp - ic1);
    ic2 = finiteOrZero(2.0 * lp - ic2);
    return {lp, bp};
}

// Two evaluations: the recurrence itself stays serial, the second step on from the first. The
// design and the shaping k are either the same for both or one per evaluation.
template <class D, class C, class K>
SvfOutputs<Twice<D>> svfAdvance(Twice<D>& ic1, Twice<D>& ic2, const SvfCoefficients<C>& a,
                                Twice<D> x, K k) noexcept {
    using P = std::decay_t<decltype(firstOf(a.a1))>; // C itself, or one evaluation's design
    D i1 = ic1.second;
    D i2 = ic2.second;
    const SvfCoefficients<P> firstDesign{firstOf(a.a1), firstOf(a.a2), firstOf(a.a3)};
    const SvfOutputs<D> first = svfAdvance(i1, i2, firstDesign, x.first, firstOf(k));
    ic1.first = i1;
    ic2.first = i2;
    const SvfCoefficients<P> secondDesign{secondOf(a.a1), secondOf(a.a2), secondOf(a.a3)};
    const SvfOutputs<D> second = svfAdvance(i1, i2, secondDesign, x.second, secondOf(k));
    ic1.second = i1;
    ic2.second = i2;
    return {{first.lp, second.lp}, {first.bp, second.bp}};
}

template <class F, class C, class K>
SvfOutputs<DoubleLane<F>> svfStep(EngineLanes<F>& s, const SvfCoefficients<C>& a, DoubleLane<F> x,
                                  K k) noexcept {
    return svfAdvance(s.svfIc1, s.svfIc2, a, x, k);
}

// Mode 0: low-pass plus a little band-pass.
template <class D> auto svfLowPass(const SvfOutputs<D>& o) noexcept {
    return narrow(o.lp + svf::kLowPassBandMix * o.bp);
}
// Mode 1: band-pass scaled with the drive.
template <class D, class L> auto svfBandPass(const SvfOutputs<D>& o, L d) noexcept {
    return narrow((svf::kBandPassGain + svf::kBandPassDriveGain * widen(d)) * o.bp);
}

} // namespace vantor::dsp::engines
