#pragma once
// BusClipper::process for both channels at once, with the antiderivative of the previous input
// kept for the next quotient. Bit for bit below the knee; above it the vectorised tanh and
// ln cosh agree with the per-channel clipper far below 1e-6.

#include "dsp/bus_clipper.h"
#include "dsp/simd_pair.h"
#include "dsp/vector_math.h"

namespace vantor::dsp {

struct PairedBusClipper {
    DoublePair x1;                           // previous inputs (the processor's clipX1L/R)
    DoublePair keyF = DoublePair::all(-1.0); // input whose antiderivative is cached
    DoublePair valueF = DoublePair::all(-1.0);

    static DoublePair antiderivative(DoublePair u) noexcept {
        using vmath::k;
        constexpr double t = BusClipper::kKnee;
        constexpr double c = BusClipper::kSpan;
        const DoublePair a = abs(u);
        const DoublePair r = (a - k(t)) / k(c);
        const DoublePair above = k(c * c) * vmath::lnCosh(r) + k(t * t * 0.5) + (a - k(t)) * k(t);
        return select(a <= k(t), u * u * k(0.5), above);
    }
    static DoublePair shape(DoublePair u) noexcept {
        using vmath::k;
        constexpr double t = BusClipper::kKnee;
        constexpr double c = BusClipper::kSpan;
        const DoublePair a = abs(u);
        const DoublePair y = k(t) + k(c) * vmath::tanh((a - k(t)) / k(c));
        return select(a <= k(t), u, select(u >= DoublePair::zero(), y, -y));
    }

    FloatPair process(FloatPair sample) noexcept {
        using vmath::k;
        const DoublePair u = widen(sample);
        const PairMask pass = (abs(u) <= k(BusClipper::kKnee)) & (abs(x1) <= k(BusClipper::kKnee));
        if (pass.all()) {
            x1 = u;
            return sample;
        }
        const DoublePair previous = (keyF == x1).all() ? valueF : antiderivative(x1);
        const DoublePair current = antiderivative(u);
        keyF = u;
        valueF = current;
        DoublePair y = (current - previous) / (u - x1);
        const PairMask close = abs(u - x1) < k(BusClipper::kEpsilon);
        if (close.any()) {
            y = select(close, shape((u + x1) * k(0.5)), y);
        }
        y = select(pass, u, y);
        x1 = u;
        return narrow(y);
    }
};

} // namespace vantor::dsp
