/*
 * Computes one output sample of one channel in scalar arithmetic, with one function for each of
 * sixteen engines behind the switch in evaluateEngine. Some engines are plain curves of the input;
 * the others also advance memory in EngineState, so each evaluation must happen once and in sample
 * order. Hard clip and wavefold keep their previous shaper value in the same field, and the three
 * envelope-driven engines share one follower value. Where an offset is added before a curve, the
 * curve's value at that offset is usually subtracted so that zero input rests at zero.
 */
#include "dsp/evaluate_engine.h"

#include "dsp/chebyshev_terms.h"
#include "dsp/engine_constants.h"
#include "dsp/resonant_svf.h"
#include "dsp/tanh_adaa.h"
#include "model/engine_list.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

using engines::kTwoOverPi;

float clampf(float v, float lo, float hi) noexcept {
    // A NaN passes through: both comparisons are false for it, and std::max and std::min then
    // return their first argument.
    return std::min(std::max(v, lo), hi);
}
double clampd(double v, double lo, double hi) noexcept {
    return std::min(std::max(v, lo), hi);
}

// Peak follower shared by the envelope-driven engines: fast rise, slow fall, per evaluation.
void followEnvelope(float& env, float x, float attack, float release) noexcept {
    // env moves a fraction of the way towards |x|, the fraction picked by direction. From 0.2 with
    // |x| = 1 it rises by 0.8 * attack.
    const float a = std::fabs(x);
    env += (a - env) * (a > env ? attack : release);
}

// 0 WARM TAPE: tanh ADAA, normalised so that higher drive does not only mean louder.
float warmTape(const EngineContext& c, float x) noexcept {
    using namespace engines::tape;
    // The floor caps the make-up gain at 1 / kNormFloor. At zero drive the divisor is tanh(1),
    // about 0.76, unless the floor is higher.
    const float norm = 1.0f / std::max(std::tanh(1.0f + kNormDrive * c.d), kNormFloor);
    return TanhAdaa::process(*c.state, x, 1.0f + kGain * c.d, c.b) * norm;
}

// 1 TRIODE TUBE: soft tanh for the positive swing, a gentler rational curve for the negative one.
float triodeCurve(float u) noexcept {
    using namespace engines::triode;
    // Both branches are 0 at u = 0, so the curve has no jump where they meet. The positive side
    // levels off at 1, the negative one at -1 / kNegativeKnee.
    return u >= 0.0f ? std::tanh(kPositiveGain * u) : u / (1.0f + kNegativeKnee * std::fabs(u));
}
float triodeTube(const EngineContext& c, float x) noexcept {
    using namespace engines::triode;
    const float v = (1.0f + kGain * c.d) * x + c.b;
    // Zero input makes v equal to c.b, so the two curve values cancel exactly.
    return (triodeCurve(v) - triodeCurve(c.b)) * kOutput;
}

// 2 HARD CLIP: clip at +-1 with the antiderivative of the clipper.
double clipAntiderivative(double u) noexcept {
    const double a = std::fabs(u);
    // The pieces meet at |u| = 1, where both give 0.5. A step from 0 to 2 yields (1.5 - 0) / 2 =
    // 0.75, the mean of the clipped ramp over that segment.
    return a <= 1.0 ? u * u * 0.5 : a - 0.5;
}
float hardClip(const EngineContext& c, float x) noexcept {
    using namespace engines::clip;
    const float beta = c.b * kBiasScale;
    const double v = (1.0 + kGain * static_cast<double>(c.d)) * static_cast<double>(x) +
                     static_cast<double>(beta);
    EngineState& s = *c.state;
    double clipped;
    // A tiny step would divide rounding noise by almost nothing, so the clipper is taken at the
    // midpoint instead.
    if (std::fabs(v - s.adaaX1) < kAdaaEpsilon) {
        clipped = clampd((s.adaaX1 + v) * 0.5, -1.0, 1.0);
    } else {
        clipped = (clipAntiderivative(v) - clipAntiderivative(s.adaaX1)) / (v - s.adaaX1);
    }
    // Stored only after the quotient has used the old value; the next evaluation starts its
    // segment here.
    s.adaaX1 = v;
    return static_cast<float>(clipped - clampd(static_cast<double>(beta), -1.0, 1.0));
}

// 3 DIODE FUZZ: asymmetric arctangent, the negative side softer and lower.
float diodeCurve(float u) noexcept {
    using namespace engines::diode;
    // The positive side approaches 1 and the negative side -kNegativeLevel; both pass through 0.
    return u >= 0.0f ? kTwoOverPi * std::atan(kPositiveGain * u)
                     : std::atan(kNegativeGain * u) * kTwoOverPi * kNegativeLevel;
}
float diodeFuzz(const EngineContext& c, float x) noexcept {
    using namespace engines::diode;
    const float v = (1.0f + kGain * c.d) * x + c.b;
    return diodeCurve(v) - diodeCurve(c.b);
}

// 4 WAVEFOLD: sine folder with ADAA plus a little tanh body.
float wavefold(const EngineContext& c, float x) noexcept {
    using namespace engines::fold;
    const double d = c.d;
    const double cb = static_cast<double>(c.b) * kBiasScale;
    const double v = clampd((kGain * d + 1.0) * static_cast<double>(x) + cb, -kMaxInput, kMaxInput);
    // k sets how fast the sine folds. It moves with the drive, so both ends of the quotient below
    // use the current k rather than a stored antiderivative, which would belong to another curve.
    const double k = kFoldDrive * d + kFoldBase;
    EngineState& s = *c.state;
    double fold;
    if (std::fabs(v - s.adaaX1) < kAdaaEpsilon) {
        fold = std::sin((v + s.adaaX1) * (k * 0.5));
    } else {
        // The antiderivative of sin(k v) is -cos(k v) / k.
        fold = ((-std::cos(k * v) / k) - (-std::cos(k * s.adaaX1) / k)) / (v - s.adaaX1);
    }
    s.adaaX1 = v;
    // Only the fold is averaged over the segment; the tanh body is taken at v directly. The second
    // bracket is the same mix at v = cb, the value for zero input.
    const double y = (kBodyLevel * std::tanh(kBodyGain * v) + kFoldLevel * fold) -
                     (kFoldLevel * std::sin(cb * k) + kBodyLevel * std::tanh(kBodyGain * cb));
    return static_cast<float>(y);
}

// 5 RECTIFY: blend towards a partial full-wave rectifier, then tanh.
float rectifyCurve(float u, float blend) noexcept {
    using namespace engines::rectify;
    // Blend 0 leaves u as it is and blend 1 leaves only the rectified mix, both before the output
    // level.
    return ((kAbsGain * std::fabs(u) - kLinearLeak * u) * blend + (1.0f - blend) * u) * kOutput;
}
float rectify(const EngineContext& c, float x) noexcept {
    using namespace engines::rectify;
    const float blend = kBlendDrive * c.d + kBlendBase;
    const float e = x * c.G + c.b;
    return std::tanh(rectifyCurve(e, blend)) - std::tanh(rectifyCurve(c.b, blend));
}

// 6 BIT CRUSH: sample-and-hold rate reduction and word-length reduction, always at host rate.
float bitCrush(const EngineContext& c, float x) noexcept {
    using namespace engines::crush;
    EngineState& s = *c.state;
    const float fc = c.fs > kMinRate ? c.fs : kMinRate;
    // step is the share of a hold period that passes per call. At zero drive the power is 1, so at
    // rates from kMinRate up the step is 1 and each call captures a new value.
    const float step =
        clampf(std::pow(kRateFloor / fc, kRateDrive * c.d) * c.fs / fc, kMinStep, 1.0f);
    s.crushPhase += step;
    if (s.crushPhase >= 1.0f) {
        // Only the whole part is dropped, which keeps the average capture rate exact. With a step
        // of 0.4 from phase 0, the third call reaches 1.2, captures and carries 0.2 on.
        s.crushPhase -= std::floor(s.crushPhase);
        const float levels = std::exp2(std::max(kMaxBits - kBitsDrive * c.d, kMinBits));
        const float h = kBiasScale * c.b;
        const float v = clampf((kGain * c.d + 1.0f) * x + h, -kMaxLevel, kMaxLevel);
        const float hc = clampf(h, -kMaxLevel, kMaxLevel);
        // With 4 levels, 0.3 becomes round(1.2) / 4 = 0.25. The offset is quantised the same way
        // before it is subtracted, so zero input holds exactly 0.
        s.crushHeld = roundHalfAway(v * levels) / levels - roundHalfAway(hc * levels) / levels;
    }
    // Runs on every call, also between captures, and so rounds off the edges of the held steps.
    s.crushSmooth += (s.crushHeld - s.crushSmooth) * kSmoothing;
    return kOutput * s.crushSmooth;
}

// 7 SUB SLAM: even-order pre-bend into tanh ADAA.
float subSlam(const EngineContext& c, float x) noexcept {
    using namespace engines::slam;
    // The square has the same sign for both swings: with kBend * c.d = 0.2, inputs 0.5 and -0.5
    // become 0.55 and -0.45.
    const float v = x + x * x * (kBend * c.d);
    return (1.0f + kMakeUp * c.d) *
           TanhAdaa::process(*c.state, v, kGain * c.d + kGainBase, kBiasScale * c.b);
}

// 8 CREAMY FILT: tanh ADAA into a resonant low-pass whose cutoff the bias sets.
float creamyFilt(const EngineContext& c, float x) noexcept {
    using namespace engines::creamy;
    const double d = c.d;
    const float tone = clampf(c.t, kToneMin, kToneMax);
    const float e = TanhAdaa::process(*c.state, x, kGain * c.d + 1.0f, 0.0f);
    // The cutoff is exponential in tone, so equal tone steps give equal frequency ratios; a tone
    // of 0.5 lands at kCutoffBase times the square root of kCutoffSpan.
    const float l =
        ResonantSvf::process(c, e, kCutoffBase * std::pow(kCutoffSpan, double{tone}),
                             kQDrive * d + kQBase, SvfMode::kLowPass, kFeedbackDrive * d + 1.0);
    return kOutput * std::tanh((kOutGain * c.d + kOutBase) * l);
}

// 9 ACID SCREAM: envelope-swept resonant low-pass into an asymmetric clip.
float acidScream(const EngineContext& c, float x) noexcept {
    using namespace engines::acid;
    EngineState& s = *c.state;
    // Updated before the sweep reads it, so the cutoff already answers to the current sample.
    followEnvelope(s.env, x, kAttack, kRelease);
    const double sweep =
        clampd(kSweepTone * static_cast<double>(c.t) + kSweepEnv * static_cast<double>(s.env),
               kSweepMin, kSweepMax);
    const float l = ResonantSvf::process(
        c, (kGain * c.d + 1.0f) * x, kCutoffBase * std::pow(kCutoffSpan, sweep),
        kQDrive * c.d + kQBase, SvfMode::kLowPass, kFeedbackDrive * c.d + kFeedbackBase);
    // Both shapes give 0 at l = 0, so changing branch causes no jump.
    if (l >= 0.0f) {
        return kPositiveLevel * std::atan((kPositiveDrive * c.d + kPositiveBase) * l);
    }
    return std::tanh((kNegativeDrive * c.d + kNegativeBase) * l);
}

// 10 TRANSFORMER: tanh whose input is bent by a low-frequency follower of its own output.
float transformer(const EngineContext& c, float x) noexcept {
    using namespace engines::xfmr;
    EngineState& s = *c.state;
    const double d = c.d;
    const double v = (kGain * d + 1.0) * static_cast<double>(x);
    // The follower is fed by the driven input through tanh, before the bend and the bias, and it
    // includes the current sample by the time w uses it.
    s.xfmrLp = kFollowRate * std::tanh(kFollowGain * v) + kFollowKeep * s.xfmrLp;
    // A non-finite value would feed itself back through kFollowKeep on each later call, so the
    // memory restarts from zero.
    if (!std::isfinite(s.xfmrLp)) {
        s.xfmrLp = 0.0;
    }
    const double bias = kBiasScale * static_cast<double>(c.b);
    // The square term takes the sign of v and both bend terms vanish at zero drive. The linear
    // term still lets the decaying follower through after the input stops.
    const double w =
        v + kModLinear * d * s.xfmrLp + kModSquare * d * (s.xfmrLp * s.xfmrLp) * signOf(v) + bias;
    return static_cast<float>(std::tanh(w) - std::tanh(bias));
}

// 11 RESO GRIND: envelope-swept band-pass mixed back with the dry band into tanh ADAA.
float resoGrind(const EngineContext& c, float x) noexcept {
    using namespace engines::grind;
    EngineState& s = *c.state;
    followEnvelope(s.env, x, kAttack, kRelease);
    const double sweep =
        clampd(kSweepTone * static_cast<double>(c.t) + kSweepEnv * static_cast<double>(s.env),
               kSweepMin, kSweepMax);
    // The filter sees x without drive gain; the drive acts on its resonance and feedback here, and
    // on the mix and the final shaper below.
    const float l = ResonantSvf::process(c, x, kCutoffBase * std::pow(kCutoffSpan, sweep),
                                         kQDrive * c.d + kQBase, SvfMode::kBandPass,
                                         kFeedbackDrive * c.d + kFeedbackBase);
    const float mixed = (kResoDrive * c.d + kResoBase) * l + (kDryDrive * c.d + 1.0f) * x;
    return TanhAdaa::process(s, mixed, kShapeDrive * c.d + kShapeBase, kBiasScale * c.b);
}

// 12 PHASE WARP: a sine whose phase the signal itself modulates.
float phaseWarp(const EngineContext& c, float x) noexcept {
    using namespace engines::warp;
    const float e = kDepthDrive * c.d + kDepthBase;
    const float f = kBiasScale * c.b;
    // The factor with |x| makes the phase grow faster than the input, so louder samples sweep
    // through more of the sine. At x = 0 only the offset phase remains, and the last sine of the
    // result removes it.
    const float a =
        ((kWarp * std::fabs(x) + 1.0f) * ((kGain * c.d + kGainBase) * x) + f) * e * kPhaseScale;
    return kSineLevel * std::sin(a) + kBodyLevel * std::tanh((kBodyDrive * c.d + kBodyBase) * x) -
           kSineLevel * std::sin(f * e * kPhaseScale);
}

// 13 CHEBYSHEV: Chebyshev polynomials 2 to 5 into tanh ADAA; the bias balances even against odd.
float chebyshev(const EngineContext& c, float x) noexcept {
    using namespace engines::cheb;
    // Chebyshev polynomials stay within [-1, 1] only for arguments in that range and grow steeply
    // outside it.
    const float u = clampf((kGain * c.d + 1.0f) * x, -1.0f, 1.0f);
    // The weights trade against each other: c.t = 0.25 gives 0.25 odd and 0.75 even.
    const float wOdd = clampf(c.t, 0.0f, 1.0f);
    const float wEven = clampf(1.0f - c.t, 0.0f, 1.0f);
    const auto [t2, t3, t4, t5] = chebyshevTerms(u);
    // Even terms offset so that they vanish at u = 0.
    const float v = u + c.d * wEven * (kEven2 * (t2 + 1.0f) + kEven4 * (t4 - 1.0f)) +
                    c.d * wOdd * (kOdd5 * t5 + kOdd3 * t3);
    return TanhAdaa::process(*c.state, v, kShapeDrive * c.d + kShapeBase, 0.0f);
}

// 14 CROSSOVER: dead zone (class-B crossover distortion) into arctangent.
float crossoverDistortion(const EngineContext& c, float x) noexcept {
    using namespace engines::deadzone;
    const float z = kZoneDrive * c.d + kZoneBase;
    const float ax = std::fabs(x);
    // Subtracting z makes the output leave the dead zone from 0 without a jump, and the division
    // restores full scale: with z = 0.1, and kMinSpan no larger than 0.9, 0.55 maps to 0.5 and 1
    // to 1. kMinSpan bounds the gain as z nears 1.
    const float q = ax <= z ? 0.0f : (ax - z) * signOf(x) / std::max(1.0f - z, kMinSpan);
    const float e = kBiasScale * c.b;
    return kTwoOverPi *
           (std::atan(kShape * ((kGain * c.d + kGainBase) * q + e)) - std::atan(kShape * e));
}

// 15 CYBER COMB: short feedback comb with tanh in the loop, delay swept by the envelope.
constexpr int kCombMask = kCombLength - 1;

float cyberComb(const EngineContext& c, float x) noexcept {
    using namespace engines::comb;
    EngineState& s = *c.state;
    followEnvelope(s.env, x, kAttack, kRelease);
    const float delay = cyberCombDelay(kSweepTone * c.t + kSweepEnv * s.env, c.fs);
    const float whole = std::floor(delay);
    const int n = static_cast<int>(whole);
    const float frac = delay - whole;
    const int i = s.combIndex;
    // i - n may be negative; the unsigned cast and the mask wrap it round the ring, which needs a
    // power-of-two length. In a ring of 8, i = 2 and n = 5 read slot 5.
    const float a = s.comb[static_cast<unsigned>(i - n) & kCombMask];
    const float b = s.comb[static_cast<unsigned>(i - n - 1) & kCombMask];
    // Linear interpolation between neighbours: a delay of 10.25 takes 0.75 of the sample 10 back
    // and 0.25 of the one 11 back.
    const float tap = a + (b - a) * frac;
    const float e = std::tanh(tap * (kFeedbackDrive * c.d + kFeedbackBase) +
                              (kInputDrive * c.d + kInputBase) * x);
    // Written after both taps are read. A non-finite value is stored as zero, or it would keep
    // circulating in the feedback loop.
    s.comb[static_cast<unsigned>(i)] = std::isfinite(e) ? e : 0.0f;
    s.combIndex = (i + 1) & kCombMask;
    return kOutput * std::tanh((kDryDrive * c.d + kDryBase) * x + (kWetDrive * c.d + kWetBase) * e);
}

} // namespace

// Halves go away from zero whatever the rounding mode: 2.5 gives 3 and -2.5 gives -3, so
// quantising treats both swings alike.
float roundHalfAway(float v) noexcept {
    return std::round(v);
}

float cyberCombDelay(float sweep, float fs) noexcept {
    using namespace engines::comb;
    const float c = clampf(sweep, 0.0f, 1.0f);
    // Milliseconds become samples here. The comb also reads one sample beyond the whole part of
    // the delay, so that part plus one must not exceed kCombLength when kMaxDelay is changed.
    return clampf((kDelaySpanMs * c + kDelayMinMs) * kSecondsPerMs * fs, kMinDelay, kMaxDelay);
}

float evaluateEngine(const EngineContext& context, float x) noexcept {
    // An index without a case of its own falls to the comb through default.
    switch (context.engine) {
    case model::kWarmTape:
        return warmTape(context, x);
    case model::kTriodeTube:
        return triodeTube(context, x);
    case model::kHardClip:
        return hardClip(context, x);
    case model::kDiodeFuzz:
        return diodeFuzz(context, x);
    case model::kWavefold:
        return wavefold(context, x);
    case model::kRectify:
        return rectify(context, x);
    case model::kBitCrush:
        return bitCrush(context, x);
    case model::kSubSlam:
        return subSlam(context, x);
    case model::kCreamyFilt:
        return creamyFilt(context, x);
    case model::kAcidScream:
        return acidScream(context, x);
    case model::kTransformer:
        return transformer(context, x);
    case model::kResoGrind:
        return resoGrind(context, x);
    case model::kPhaseWarp:
        return phaseWarp(context, x);
    case model::kChebyshev:
        return chebyshev(context, x);
    case model::kCrossoverEngine:
        return crossoverDistortion(context, x);
    default:
        return cyberComb(context, x);
    }
}

} // namespace vantor::dsp
