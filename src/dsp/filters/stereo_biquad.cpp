/*
 * Turns a corner frequency and sample rate into normalised biquad coefficients for low-pass,
 * high-pass and allpass sections. All three designs share one prewarp step, so at equal inputs
 * their denominators match, which lets a squared low-pass plus a squared high-pass sum to the
 * allpass. Nothing is kept between calls.
 */
#include "dsp/filters/stereo_biquad.h"

#include "dsp/sample_rate.h"
#include "dsp/simd/vector_math.h"

namespace vantor::dsp {

namespace {

constexpr double kButterworthQ = 0.7071067811865476;
constexpr double kTwoPi = 2.0 * vmath::kPi;
constexpr double kMaxFrequencyRatio = 0.46; // keeps prewarping away from Nyquist
constexpr double kMinFrequency = 10.0;

struct Prewarped {
    double c;     // cos w
    double alpha; // sin w / (2 Q)
    double n;     // 1 + alpha, the a0 that every coefficient is divided by
};

// The clamped w stays between 0 and 0.92 pi, so alpha is positive and dividing by n cannot hit
// zero.
Prewarped prewarp(double frequency, double sampleRate) noexcept {
    const double rate = clampSampleRate(sampleRate);
    double f = frequency;
    if (f > kMaxFrequencyRatio * rate) {
        f = kMaxFrequencyRatio * rate;
    } else if (f < kMinFrequency) {
        f = kMinFrequency;
    }
    const double w = kTwoPi * f / rate;
    const double s = std::sin(w);
    const double alpha = s / (2.0 * kButterworthQ);
    return {std::cos(w), alpha, 1.0 + alpha};
}

} // namespace

BiquadCoefficients designLowPass(double frequency, double sampleRate) noexcept {
    const Prewarped p = prewarp(frequency, sampleRate);
    BiquadCoefficients k;
    // Gain at DC is 1: 12 kHz at 48 kHz gives b0 = b2 = 0.293, b1 = 0.586, a2 = 0.172.
    k.b0 = ((1.0 - p.c) * 0.5) / p.n;
    k.b1 = (1.0 - p.c) / p.n;
    k.b2 = k.b0;
    k.a1 = -2.0 * p.c / p.n;
    k.a2 = (1.0 - p.alpha) / p.n;
    return k;
}

BiquadCoefficients designHighPass(double frequency, double sampleRate) noexcept {
    const Prewarped p = prewarp(frequency, sampleRate);
    BiquadCoefficients k;
    k.b0 = ((1.0 + p.c) * 0.5) / p.n;
    k.b1 = -(1.0 + p.c) / p.n;
    k.b2 = k.b0;
    k.a1 = -2.0 * p.c / p.n;
    k.a2 = (1.0 - p.alpha) / p.n;
    return k;
}

BiquadCoefficients designAllpass(double frequency, double sampleRate) noexcept {
    const Prewarped p = prewarp(frequency, sampleRate);
    BiquadCoefficients k;
    k.b0 = (1.0 - p.alpha) / p.n;
    k.b1 = -2.0 * p.c / p.n;
    // (1 + alpha) / n; the numerator mirrors the denominator, keeping the magnitude flat.
    k.b2 = 1.0;
    k.a1 = k.b1;
    k.a2 = k.b0;
    return k;
}

} // namespace vantor::dsp
