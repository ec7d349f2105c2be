/*
 * Weighs the raw input and the processed sum with identical filters, tracks the mean power of each
 * and turns the ratio of their RMS levels into one gain for both channels. prepare must run before
 * audio, since it sets the coefficients that reset leaves alone. For each sample processRun
 * filters both signals, hands the weighted values to step and then scales the sum with the gain
 * step has just updated. The sum is measured before scaling, so the gain never feeds back into its
 * own measurement.
 */
#include "dsp/master/loudness_matcher.h"

#include "dsp/blocks/one_pole.h"
#include "dsp/filters/paired_biquad.h"
#include "dsp/sample_rate.h"
#include "dsp/simd/hot_path.h"
#include "dsp/simd/vector_math.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

// Keeps the tangent below its pole at half the rate. At 8000 Hz, the lowest rate prepare can use,
// the cap is 3600 Hz and leaves both corner frequencies untouched.
constexpr double kMaxDesignRatio = 0.45;
constexpr double kShelfFrequency = 1681.974450955533;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kShelfGainExponent = 0.19999219269866736; // 3.999843853973347 dB
constexpr double kShelfBandExponent = 0.4996667741545416;
constexpr double kHighPassFrequency = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

constexpr double kPowerSeconds = 0.35;
constexpr double kGainSeconds = 0.16;
constexpr float kMinInputRms = 0.00178f; // about -55 dBFS: below it the gain holds
constexpr float kMinOutputRms = 1e-5f;
constexpr float kSilentInputRms = 0.0005f; // about -66 dBFS: below it the gain returns to 1

double prewarpK(double f0, double rate) noexcept {
    return std::tan(vmath::kPi * std::min(kMaxDesignRatio * rate, f0) / rate);
}

} // namespace

// Gain is 1 at DC, where numerator and denominator both sum to 4k²/n, and vh = 10^0.2, about 1.58,
// at half the rate.
BiquadCoefficients designKWeightingShelf(double sampleRate) noexcept {
    const double k = prewarpK(kShelfFrequency, sampleRate);
    const double vh = std::pow(10.0, kShelfGainExponent);
    const double vb = std::pow(vh, kShelfBandExponent);
    const double n = 1.0 + k / kShelfQ + k * k;
    BiquadCoefficients c;
    c.b0 = (vh + vb * k / kShelfQ + k * k) / n;
    c.b1 = 2.0 * (k * k - vh) / n;
    c.b2 = (vh - vb * k / kShelfQ + k * k) / n;
    c.a1 = 2.0 * (k * k - 1.0) / n;
    c.a2 = (1.0 - k / kShelfQ + k * k) / n;
    return c;
}

// b0 + b1 + b2 is 0, so DC is removed; dividing them by n makes the gain 1 at half the rate.
BiquadCoefficients designKWeightingHighPass(double sampleRate) noexcept {
    const double k = prewarpK(kHighPassFrequency, sampleRate);
    const double n = 1.0 + k / kHighPassQ + k * k;
    BiquadCoefficients c;
    c.b0 = 1.0 / n;
    c.b1 = -2.0 / n;
    c.b2 = 1.0 / n;
    c.a1 = 2.0 * (k * k - 1.0) / n;
    c.a2 = (1.0 - k / kHighPassQ + k * k) / n;
    return c;
}

void LoudnessMatcher::prepare(double sampleRate) noexcept {
    fs = clampSampleRate(sampleRate);
    const BiquadCoefficients shelf = designKWeightingShelf(fs);
    const BiquadCoefficients highPass = designKWeightingHighPass(fs);
    inStage1.setCoefficients(shelf);
    outStage1.setCoefficients(shelf);
    inStage2.setCoefficients(highPass);
    outStage2.setCoefficients(highPass);
    aPower = onePoleCoefficient(fs, kPowerSeconds);
    aGain = onePoleCoefficient(fs, kGainSeconds);
    reset();
}

void LoudnessMatcher::reset() noexcept {
    inStage1.clearState();
    inStage2.clearState();
    outStage1.clearState();
    outStage2.clearState();
    powerIn = 0.0f;
    powerOut = 0.0f;
    gain = 1.0f;
}

VANTOR_HOT_PATH
void LoudnessMatcher::processRun(const float* xL, const float* xR, float* sumL, float* sumR,
                                 int count) noexcept {
    // The input's and the output's weighting side by side in four lanes, rounded to float
    // between the sections as the per-channel form is.
    QuadBiquad stage1(inStage1, outStage1);
    QuadBiquad stage2(inStage2, outStage2);
    for (int i = 0; i < count; ++i) {
        const DoublePair x = widen(FloatPair::of(xL[i], xR[i]));
        const DoublePair s = widen(FloatPair::of(sumL[i], sumR[i]));
        const DoubleQuad w =
            stage2.stepChecked<true>(roundToFloat(stage1.stepChecked<true>(DoubleQuad::of(x, s))));
        const FloatPair kw = narrow(w.low());
        const FloatPair ow = narrow(w.high());
        step(kw.left(), kw.right(), ow.left(), ow.right());
        sumL[i] *= gain;
        sumR[i] *= gain;
    }
    // The members take the filter state back, so the next run continues where this one stopped.
    stage1.store(inStage1, outStage1);
    stage2.store(inStage2, outStage2);
}

void LoudnessMatcher::step(float kL, float kR, float oL, float oR) noexcept {
    smoothToward(powerIn, (kL * kL + kR * kR) * 0.5f, aPower);
    smoothToward(powerOut, (oL * oL + oR * oR) * 0.5f, aPower);
    const float rIn = std::sqrt(std::max(powerIn, 0.0f));
    const float rOut = std::sqrt(std::max(powerOut, 0.0f));

    // Holding is the default: an rIn of 0.001 lies between the two input thresholds and freezes
    // the gain. With rIn 0.2 and rOut 0.1 the target is 2; with rOut 0.02 the ratio 10 is clamped
    // to kMatchMaxGain.
    float target = gain;
    if (rIn >= kMinInputRms && rOut >= kMinOutputRms) {
        target = std::min(std::max(rIn / rOut, kMatchMinGain), kMatchMaxGain);
    } else if (rIn < kSilentInputRms) {
        target = 1.0f;
    }
    smoothToward(gain, target, aGain);
    // A non-finite gain would survive the smoothing and spoil later samples, so it restarts from
    // 1.
    if (!std::isfinite(gain)) {
        gain = 1.0f;
    }
}

} // namespace vantor::dsp
