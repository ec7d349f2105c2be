#include "dsp/evaluate_engine.h"

#include "dsp/engine_list.h"
#include "dsp/resonant_svf.h"
#include "dsp/tanh_adaa.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

constexpr float kTwoOverPi = 0.63661975f;

float clampf(float v, float lo, float hi) noexcept {
    return std::min(std::max(v, lo), hi);
}
double clampd(double v, double lo, double hi) noexcept {
    return std::min(std::max(v, lo), hi);
}

// Peak follower shared by the envelope-driven engines: fast rise, slow fall, per evaluation.
void followEnvelope(float& env, float x, float attack, float release) noexcept {
    const float a = std::fabs(x);
    env += (a - env) * (a > env ? attack : release);
}

// 0 WARM TAPE: tanh ADAA, normalised so that higher drive does not only mean louder.
float warmTape(const EngineContext& c, float x) noexcept {
    constexpr float kGain = 7.5f;
    constexpr float kNormDrive = 2.4f;
    constexpr float kNormFloor = 0.65f;
    const float norm = 1.0f / std::max(std::tanh(1.0f + kNormDrive * c.d), kNormFloor);
    return TanhAdaa::process(*c.state, x, 1.0f + kGain * c.d, c.b) * norm;
}

// 1 TRIODE TUBE: soft tanh for the positive swing, a gentler rational curve for the negative one.
float triodeCurve(float u) noexcept {
    constexpr float kPositiveGain = 1.15f;
    constexpr float kNegativeKnee = 0.55f;
    return u >= 0.0f ? std::tanh(kPositiveGain * u) : u / (1.0f + kNegativeKnee * std::fabs(u));
}
float triodeTube(const EngineContext& c, float x) noexcept {
    constexpr float kGain = 8.5f;
    constexpr float kOutput = 0.92f;
    const float v = (1.0f + kGain * c.d) * x + c.b;
    return (triodeCurve(v) - triodeCurve(c.b)) * kOutput;
}

// 2 HARD CLIP: clip at +-1 with the antiderivative of the clipper.
double clipAntiderivative(double u) noexcept {
    const double a = std::fabs(u);
    return a <= 1.0 ? u * u * 0.5 : a - 0.5;
}
float hardClip(const EngineContext& c, float x) noexcept {
    constexpr float kBiasScale = 0.7f;
    constexpr double kGain = 13.5;
    const float beta = c.b * kBiasScale;
    const double v = (1.0 + kGain * static_cast<double>(c.d)) * static_cast<double>(x) +
                     static_cast<double>(beta);
    EngineState& s = *c.state;
    double clipped;
    if (std::fabs(v - s.adaaX1) < kAdaaEpsilon) {
        clipped = clampd((s.adaaX1 + v) * 0.5, -1.0, 1.0);
    } else {
        clipped = (clipAntiderivative(v) - clipAntiderivative(s.adaaX1)) / (v - s.adaaX1);
    }
    s.adaaX1 = v;
    return static_cast<float>(clipped - clampd(static_cast<double>(beta), -1.0, 1.0));
}

// 3 DIODE FUZZ: asymmetric arctangent, the negative side softer and lower.
float diodeCurve(float u) noexcept {
    constexpr float kPositiveGain = 2.1f;
    constexpr float kNegativeGain = 1.45f;
    constexpr float kNegativeLevel = 0.86f;
    return u >= 0.0f ? kTwoOverPi * std::atan(kPositiveGain * u)
                     : std::atan(kNegativeGain * u) * kTwoOverPi * kNegativeLevel;
}
float diodeFuzz(const EngineContext& c, float x) noexcept {
    constexpr float kGain = 11.0f;
    const float v = (1.0f + kGain * c.d) * x + c.b;
    return diodeCurve(v) - diodeCurve(c.b);
}

// 4 WAVEFOLD: sine folder with ADAA plus a little tanh body.
float wavefold(const EngineContext& c, float x) noexcept {
    constexpr double kBiasScale = 0.65;
    constexpr double kGain = 3.0;
    constexpr double kMaxInput = 4.5;
    constexpr double kFoldDrive = 6.8;
    constexpr double kFoldBase = 1.4;
    constexpr double kBodyLevel = 0.3;
    constexpr double kBodyGain = 0.8;
    constexpr double kFoldLevel = 0.8;
    const double d = c.d;
    const double cb = static_cast<double>(c.b) * kBiasScale;
    const double v = clampd((kGain * d + 1.0) * static_cast<double>(x) + cb, -kMaxInput, kMaxInput);
    const double k = kFoldDrive * d + kFoldBase;
    EngineState& s = *c.state;
    double fold;
    if (std::fabs(v - s.adaaX1) < kAdaaEpsilon) {
        fold = std::sin((v + s.adaaX1) * (k * 0.5));
    } else {
        fold = ((-std::cos(k * v) / k) - (-std::cos(k * s.adaaX1) / k)) / (v - s.adaaX1);
    }
    s.adaaX1 = v;
    const double y = (kBodyLevel * std::tanh(kBodyGain * v) + kFoldLevel * fold) -
                     (kFoldLevel * std::sin(cb * k) + kBodyLevel * std::tanh(kBodyGain * cb));
    return static_cast<float>(y);
}

// 5 RECTIFY: blend towards a partial full-wave rectifier, then tanh.
float rectifyCurve(float u, float blend) noexcept {
    constexpr float kAbsGain = 1.2f;
    constexpr float kLinearLeak = 0.25f;
    constexpr float kOutput = 0.9f;
    return ((kAbsGain * std::fabs(u) - kLinearLeak * u) * blend + (1.0f - blend) * u) * kOutput;
}
float rectify(const EngineContext& c, float x) noexcept {
    constexpr float kBlendDrive = 0.75f;
    constexpr float kBlendBase = 0.25f;
    const float blend = kBlendDrive * c.d + kBlendBase;
    const float e = x * c.G + c.b;
    return std::tanh(rectifyCurve(e, blend)) - std::tanh(rectifyCurve(c.b, blend));
}

// 6 BIT CRUSH: sample-and-hold rate reduction and word-length reduction, always at host rate.
float bitCrush(const EngineContext& c, float x) noexcept {
    constexpr float kMinRate = 8000.0f;
    constexpr float kRateFloor = 1200.0f; // hold rate at full drive, before rate scaling
    constexpr float kRateDrive = 0.92f;
    constexpr float kMinStep = 0.02f;
    constexpr float kMaxBits = 15.0f;
    constexpr float kBitsDrive = 13.5f;
    constexpr float kMinBits = 2.0f;
    constexpr float kBiasScale = 0.35f;
    constexpr float kGain = 2.2f;
    constexpr float kMaxLevel = 1.2f;
    constexpr float kSmoothing = 0.55f;
    constexpr float kOutput = 0.9f;
    EngineState& s = *c.state;
    const float fc = c.fs > kMinRate ? c.fs : kMinRate;
    const float step =
        clampf(std::pow(kRateFloor / fc, kRateDrive * c.d) * c.fs / fc, kMinStep, 1.0f);
    s.crushPhase += step;
    if (s.crushPhase >= 1.0f) {
        s.crushPhase -= std::floor(s.crushPhase);
        const float levels = std::exp2(std::max(kMaxBits - kBitsDrive * c.d, kMinBits));
        const float h = kBiasScale * c.b;
        const float v = clampf((kGain * c.d + 1.0f) * x + h, -kMaxLevel, kMaxLevel);
        const float hc = clampf(h, -kMaxLevel, kMaxLevel);
        s.crushHeld = roundHalfAway(v * levels) / levels - roundHalfAway(hc * levels) / levels;
    }
    s.crushSmooth += (s.crushHeld - s.crushSmooth) * kSmoothing;
    return kOutput * s.crushSmooth;
}

// 7 SUB SLAM: even-order pre-bend into tanh ADAA.
float subSlam(const EngineContext& c, float x) noexcept {
    constexpr float kBend = 0.16f;
    constexpr float kGain = 9.5f;
    constexpr float kGainBase = 1.2f;
    constexpr float kBiasScale = 0.35f;
    constexpr float kMakeUp = 0.14f;
    const float v = x + x * x * (kBend * c.d);
    return (1.0f + kMakeUp * c.d) *
           TanhAdaa::process(*c.state, v, kGain * c.d + kGainBase, kBiasScale * c.b);
}

// 8 CREAMY FILT: tanh ADAA into a resonant low-pass whose cutoff the bias sets.
float creamyFilt(const EngineContext& c, float x) noexcept {
    constexpr float kToneMin = 0.05f;
    constexpr float kToneMax = 0.95f;
    constexpr float kGain = 6.5f;
    constexpr double kCutoffBase = 320.0;
    constexpr double kCutoffSpan = 32.0;
    constexpr double kQDrive = 4.2;
    constexpr double kQBase = 1.25;
    constexpr double kFeedbackDrive = 1.5;
    constexpr float kOutGain = 0.8f;
    constexpr float kOutBase = 1.15f;
    constexpr float kOutput = 0.92f;
    const double d = c.d;
    const float tone = clampf(c.t, kToneMin, kToneMax);
    const float e = TanhAdaa::process(*c.state, x, kGain * c.d + 1.0f, 0.0f);
    const float l =
        ResonantSvf::process(c, e, kCutoffBase * std::pow(kCutoffSpan, double{tone}),
                             kQDrive * d + kQBase, SvfMode::kLowPass, kFeedbackDrive * d + 1.0);
    return kOutput * std::tanh((kOutGain * c.d + kOutBase) * l);
}

// 9 ACID SCREAM: envelope-swept resonant low-pass into an asymmetric clip.
float acidScream(const EngineContext& c, float x) noexcept {
    constexpr float kAttack = 0.055f;
    constexpr float kRelease = 0.0025f;
    constexpr double kSweepTone = 0.68;
    constexpr double kSweepEnv = 3.8;
    constexpr double kSweepMin = 0.05;
    constexpr double kSweepMax = 0.97;
    constexpr double kCutoffBase = 220.0;
    constexpr double kCutoffSpan = 40.0;
    constexpr float kGain = 6.5f;
    constexpr float kQDrive = 5.8f;
    constexpr float kQBase = 2.6f;
    constexpr float kFeedbackDrive = 2.4f;
    constexpr float kFeedbackBase = 1.2f;
    constexpr float kPositiveLevel = 0.74f;
    constexpr float kPositiveDrive = 4.0f;
    constexpr float kPositiveBase = 2.0f;
    constexpr float kNegativeDrive = 2.6f;
    constexpr float kNegativeBase = 1.5f;
    EngineState& s = *c.state;
    followEnvelope(s.env, x, kAttack, kRelease);
    const double sweep =
        clampd(kSweepTone * static_cast<double>(c.t) + kSweepEnv * static_cast<double>(s.env),
               kSweepMin, kSweepMax);
    const float l = ResonantSvf::process(
        c, (kGain * c.d + 1.0f) * x, kCutoffBase * std::pow(kCutoffSpan, sweep),
        kQDrive * c.d + kQBase, SvfMode::kLowPass, kFeedbackDrive * c.d + kFeedbackBase);
    if (l >= 0.0f) {
        return kPositiveLevel * std::atan((kPositiveDrive * c.d + kPositiveBase) * l);
    }
    return std::tanh((kNegativeDrive * c.d + kNegativeBase) * l);
}

// 10 TRANSFORMER: tanh whose input is bent by a low-frequency follower of its own output.
float transformer(const EngineContext& c, float x) noexcept {
    constexpr double kGain = 7.2;
    constexpr double kFollowGain = 0.85;
    constexpr double kFollowRate = 0.12;
    constexpr double kFollowKeep = 0.88;
    constexpr double kModLinear = 0.48;
    constexpr double kModSquare = 0.16;
    constexpr double kBiasScale = 0.35;
    EngineState& s = *c.state;
    const double d = c.d;
    const double v = (kGain * d + 1.0) * static_cast<double>(x);
    s.xfmrLp = kFollowRate * std::tanh(kFollowGain * v) + kFollowKeep * s.xfmrLp;
    if (!std::isfinite(s.xfmrLp)) {
        s.xfmrLp = 0.0;
    }
    const double bias = kBiasScale * static_cast<double>(c.b);
    const double w =
        v + kModLinear * d * s.xfmrLp + kModSquare * d * (s.xfmrLp * s.xfmrLp) * signOf(v) + bias;
    return static_cast<float>(std::tanh(w) - std::tanh(bias));
}

// 11 RESO GRIND: envelope-swept band-pass mixed back with the dry band into tanh ADAA.
float resoGrind(const EngineContext& c, float x) noexcept {
    constexpr float kAttack = 0.07f;
    constexpr float kRelease = 0.0045f;
    constexpr double kSweepTone = 0.58;
    constexpr double kSweepEnv = 4.2;
    constexpr double kSweepMin = 0.04;
    constexpr double kSweepMax = 0.97;
    constexpr double kCutoffBase = 180.0;
    constexpr double kCutoffSpan = 38.0;
    constexpr float kQDrive = 5.2f;
    constexpr float kQBase = 2.2f;
    constexpr float kFeedbackDrive = 2.8f;
    constexpr float kFeedbackBase = 1.5f;
    constexpr float kResoDrive = 2.6f;
    constexpr float kResoBase = 0.95f;
    constexpr float kDryDrive = 5.8f;
    constexpr float kShapeDrive = 2.8f;
    constexpr float kShapeBase = 1.35f;
    constexpr float kBiasScale = 0.5f;
    EngineState& s = *c.state;
    followEnvelope(s.env, x, kAttack, kRelease);
    const double sweep =
        clampd(kSweepTone * static_cast<double>(c.t) + kSweepEnv * static_cast<double>(s.env),
               kSweepMin, kSweepMax);
    const float l = ResonantSvf::process(c, x, kCutoffBase * std::pow(kCutoffSpan, sweep),
                                         kQDrive * c.d + kQBase, SvfMode::kBandPass,
                                         kFeedbackDrive * c.d + kFeedbackBase);
    const float mixed = (kResoDrive * c.d + kResoBase) * l + (kDryDrive * c.d + 1.0f) * x;
    return TanhAdaa::process(s, mixed, kShapeDrive * c.d + kShapeBase, kBiasScale * c.b);
}

// 12 PHASE WARP: a sine whose phase the signal itself modulates.
float phaseWarp(const EngineContext& c, float x) noexcept {
    constexpr float kDepthDrive = 6.5f;
    constexpr float kDepthBase = 1.4f;
    constexpr float kBiasScale = 0.55f;
    constexpr float kWarp = 1.15f;
    constexpr float kGain = 2.8f;
    constexpr float kGainBase = 1.2f;
    constexpr float kPhaseScale = 0.68f;
    constexpr float kSineLevel = 0.88f;
    constexpr float kBodyLevel = 0.28f;
    constexpr float kBodyDrive = 2.6f;
    constexpr float kBodyBase = 1.2f;
    const float e = kDepthDrive * c.d + kDepthBase;
    const float f = kBiasScale * c.b;
    const float a =
        ((kWarp * std::fabs(x) + 1.0f) * ((kGain * c.d + kGainBase) * x) + f) * e * kPhaseScale;
    return kSineLevel * std::sin(a) + kBodyLevel * std::tanh((kBodyDrive * c.d + kBodyBase) * x) -
           kSineLevel * std::sin(f * e * kPhaseScale);
}

// 13 CHEBYSHEV: Chebyshev polynomials 2 to 5 into tanh ADAA; the bias balances even against odd.
float chebyshev(const EngineContext& c, float x) noexcept {
    constexpr float kGain = 2.8f;
    constexpr float kEven2 = 0.42f;
    constexpr float kEven4 = 0.24f;
    constexpr float kOdd5 = 0.28f;
    constexpr float kOdd3 = 0.52f;
    constexpr float kShapeDrive = 0.95f;
    constexpr float kShapeBase = 1.15f;
    const float u = clampf((kGain * c.d + 1.0f) * x, -1.0f, 1.0f);
    const float wOdd = clampf(c.t, 0.0f, 1.0f);
    const float wEven = clampf(1.0f - c.t, 0.0f, 1.0f);
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float u4 = u2 * u2;
    const float u5 = u4 * u;
    const float t2 = 2.0f * u2 - 1.0f;
    const float t3 = 4.0f * u3 - 3.0f * u;
    const float t4 = 8.0f * u4 - 8.0f * u2 + 1.0f;
    const float t5 = 16.0f * u5 - 20.0f * u3 + 5.0f * u;
    // Even terms offset so that they vanish at u = 0.
    const float v = u + c.d * wEven * (kEven2 * (t2 + 1.0f) + kEven4 * (t4 - 1.0f)) +
                    c.d * wOdd * (kOdd5 * t5 + kOdd3 * t3);
    return TanhAdaa::process(*c.state, v, kShapeDrive * c.d + kShapeBase, 0.0f);
}

// 14 CROSSOVER: dead zone (class-B crossover distortion) into arctangent.
float crossoverDistortion(const EngineContext& c, float x) noexcept {
    constexpr float kZoneDrive = 0.18f;
    constexpr float kZoneBase = 0.025f;
    constexpr float kMinSpan = 0.2f;
    constexpr float kBiasScale = 0.25f;
    constexpr float kGain = 10.0f;
    constexpr float kGainBase = 1.8f;
    constexpr float kShape = 1.5f;
    const float z = kZoneDrive * c.d + kZoneBase;
    const float ax = std::fabs(x);
    const float q = ax <= z ? 0.0f : (ax - z) * signOf(x) / std::max(1.0f - z, kMinSpan);
    const float e = kBiasScale * c.b;
    return kTwoOverPi *
           (std::atan(kShape * ((kGain * c.d + kGainBase) * q + e)) - std::atan(kShape * e));
}

// 15 CYBER COMB: short feedback comb with tanh in the loop, delay swept by the envelope.
constexpr int kCombMask = kCombLength - 1;

float cyberComb(const EngineContext& c, float x) noexcept {
    constexpr float kAttack = 0.06f;
    constexpr float kRelease = 0.0035f;
    constexpr float kSweepTone = 0.65f;
    constexpr float kSweepEnv = 1.85f;
    constexpr float kFeedbackDrive = 0.5f;
    constexpr float kFeedbackBase = 0.3f;
    constexpr float kInputDrive = 4.8f;
    constexpr float kInputBase = 1.4f;
    constexpr float kOutput = 0.94f;
    constexpr float kDryDrive = 0.45f;
    constexpr float kDryBase = 0.65f;
    constexpr float kWetDrive = 0.52f;
    constexpr float kWetBase = 0.72f;
    EngineState& s = *c.state;
    followEnvelope(s.env, x, kAttack, kRelease);
    const float delay = cyberCombDelay(kSweepTone * c.t + kSweepEnv * s.env, c.fs);
    const float whole = std::floor(delay);
    const int n = static_cast<int>(whole);
    const float frac = delay - whole;
    const int i = s.combIndex;
    const float a = s.comb[static_cast<unsigned>(i - n) & kCombMask];
    const float b = s.comb[static_cast<unsigned>(i - n - 1) & kCombMask];
    const float tap = a + (b - a) * frac;
    const float e = std::tanh(tap * (kFeedbackDrive * c.d + kFeedbackBase) +
                              (kInputDrive * c.d + kInputBase) * x);
    s.comb[static_cast<unsigned>(i)] = std::isfinite(e) ? e : 0.0f;
    s.combIndex = (i + 1) & kCombMask;
    return kOutput * std::tanh((kDryDrive * c.d + kDryBase) * x + (kWetDrive * c.d + kWetBase) * e);
}

} // namespace

float roundHalfAway(float v) noexcept {
    return std::round(v);
}

float cyberCombDelay(float sweep, float fs) noexcept {
    constexpr float kDelaySpanMs = 3.4f;
    constexpr float kDelayMinMs = 0.65f;
    constexpr float kSecondsPerMs = 0.001f;
    constexpr float kMinDelay = 4.0f;
    constexpr float kMaxDelay = 240.0f;
    const float c = clampf(sweep, 0.0f, 1.0f);
    return clampf((kDelaySpanMs * c + kDelayMinMs) * kSecondsPerMs * fs, kMinDelay, kMaxDelay);
}

float evaluateEngine(const EngineContext& context, float x) noexcept {
    switch (context.engine) {
    case kWarmTape:
        return warmTape(context, x);
    case kTriodeTube:
        return triodeTube(context, x);
    case kHardClip:
        return hardClip(context, x);
    case kDiodeFuzz:
        return diodeFuzz(context, x);
    case kWavefold:
        return wavefold(context, x);
    case kRectify:
        return rectify(context, x);
    case kBitCrush:
        return bitCrush(context, x);
    case kSubSlam:
        return subSlam(context, x);
    case kCreamyFilt:
        return creamyFilt(context, x);
    case kAcidScream:
        return acidScream(context, x);
    case kTransformer:
        return transformer(context, x);
    case kResoGrind:
        return resoGrind(context, x);
    case kPhaseWarp:
        return phaseWarp(context, x);
    case kChebyshev:
        return chebyshev(context, x);
    case kCrossoverEngine:
        return crossoverDistortion(context, x);
    default:
        return cyberComb(context, x);
    }
}

} // namespace vantor
