#pragma once
// Soft bus clipper for both channels at once: linear up to 0.65, then a tanh knee towards the
// ceiling 0.966 (-0.3 dBFS), with first-order antiderivative anti-aliasing in double precision
// and the antiderivative of the previous input kept for the next quotient. Below the knee (input
// and memory both) samples pass bit for bit; above it the vectorised tanh and ln cosh agree with
// the standard library far below 1e-6.

#include "dsp/simd/simd_pair.h"
#include "dsp/simd/vector_math.h"

namespace vantor::dsp {

struct PairedBusClipper {
    static constexpr double kKnee = 0.65;
    static constexpr double kSpan = 0.316;
    static constexpr double kEpsilon = 1e-5;

    DoublePair x1;                           // previous inputs (the processor's clipX1L/R)
    DoublePair keyF = DoublePair::all(-1.0); // input whose antiderivative is cached
    DoublePair valueF = DoublePair::all(-1.0);

    static DoublePair antiderivative(DoublePair u) noexcept {
        using vmath::k;
        constexpr double t = kKnee;
        constexpr double c = kSpan;
        const DoublePair a = abs(u);
        const DoublePair r = (a - k(t)) / k(c);
        const DoublePair above = k(c * c) * vmath::lnCosh(r) + k(t * t * 0.5) + (a - k(t)) * k(t);
        return select(a <= k(t), u * u * k(0.5), above);
    }
    static DoublePair shape(DoublePair u) noexcept {
        using vmath::k;
        constexpr double t = kKnee;
        constexpr double c = kSpan;
        const DoublePair a = abs(u);
        const DoublePair y = k(t) + k(c) * vmath::tanh((a - k(t)) / k(c));
        return select(a <= k(t), u, select(u >= DoublePair::zero(), y, -y));
    }

    FloatPair process(FloatPair sample) noexcept {
        using vmath::k;
        const DoublePair u = widen(sample);
        const PairMask pass = (abs(u) <= k(kKnee)) & (abs(x1) <= k(kKnee));
        if (pass.all()) {
            x1 = u;
            return sample;
        }
        const DoublePair previous = (keyF == x1).all() ? valueF : antiderivative(x1);
        const DoublePair current = antiderivative(u);
        keyF = u;
        valueF = current;
        DoublePair y = (current - previous) / (u - x1);
        const PairMask close = abs(u - x1) < k(kEpsilon);
        if (close.any()) {
            y = select(close, shape((u + x1) * k(0.5)), y);
        }
        y = select(pass, u, y);
        x1 = u;
        return narrow(y);
    }
};

} // namespace vantor::dsp
