#pragma once
// One second-order section in transposed direct form II, double precision, a0 normalised to 1,
// two channels sharing one coefficient set. Used by the crossover and the loudness match.
//
// Contract: PairedBiquad steps it on the audio thread (no allocation, no throw).
// Coefficients change only at block boundaries (crossover redesign, prepare); states carry over.

#include "dsp/simd/tiny_values.h"

namespace vantor::dsp {

struct BiquadCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0; // y = b0*x + b1*x1 + b2*x2 - a1*y1 - a2*y2
    double a2 = 0.0;
};

struct StereoBiquad {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double s1L = 0.0;
    double s2L = 0.0;
    double s1R = 0.0;
    double s2R = 0.0;

    void setCoefficients(const BiquadCoefficients& c) noexcept {
        b0 = c.b0;
        b1 = c.b1;
        b2 = c.b2;
        a1 = c.a1;
        a2 = c.a2;
    }
    void clearState() noexcept { s1L = s2L = s1R = s2R = 0.0; }
    void flushTinyState() noexcept {
        flushTiny(s1L);
        flushTiny(s2L);
        flushTiny(s1R);
        flushTiny(s2R);
    }
};

// Bilinear-transform designs with prewarping at Q = 1/sqrt(2). The rate is limited to
// 8 kHz .. 384 kHz and the frequency to 10 Hz .. 0.46 * rate before designing.
BiquadCoefficients designLowPass(double frequency, double sampleRate) noexcept;
BiquadCoefficients designHighPass(double frequency, double sampleRate) noexcept;
BiquadCoefficients designAllpass(double frequency, double sampleRate) noexcept;

} // namespace vantor::dsp
