/*
 * Computes one point of an engine's plotted curve, a static function of x, drive and bias with no
 * memory between calls. transferCurve limits the drive, returns x itself near zero drive, derives
 * the bias offset and the driven input, and passes them as a CurveInput to the engine's function.
 * Each of those functions shapes the input with its own local constants and ends in limit, which
 * bounds the height of the curve. Some subtract their value at rest so that the curve passes
 * through the origin; others let the bias lift it there.
 */
#include "dsp/transfer_curve.h"

#include "dsp/chebyshev_terms.h"
#include "model/engine_list.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

// The plot's own sketch of each engine: display gains tuned for the look of the curve, not
// derived from the audio engines.

constexpr float kTwoOverPi = 0.63661975f;
constexpr float kIdentityDrive = 0.001f;
constexpr float kBiasCentre = 0.5f;
constexpr float kBiasScale = 0.45f;
constexpr float kDriveGain = 11.0f;

// Symmetric clamp to [-a, a]; a must not be negative.
float limit(float v, float a) noexcept {
    return std::min(std::max(v, -a), a);
}
float clamp01(float v) noexcept {
    return std::min(std::max(v, 0.0f), 1.0f);
}
float sgn(float u) noexcept {
    return u >= 0.0f ? 1.0f : -1.0f;
}

// What every curve may use: x, the drive, the raw bias, the bias offset e, the drive gain h and
// the biased, driven input l = h x + e.
struct CurveInput {
    float x;
    // Above 0.001 and at most 1 here, because transferCurve has dealt with both ends.
    float drive;
    // Not clamped, unlike the bias that goes into e, so a curve that uses it directly has to clamp
    // it.
    float bias;
    // Lies between -0.225 and 0.225, and is 0 for a bias of 0.5.
    float e;
    float h;
    float l;
};

float warmTape(const CurveInput& in) noexcept {
    constexpr float kLevel = 1.05f, kShape = 0.85f, kNormDrive = 0.35f, kLimit = 1.2f;
    // Dividing by this evens out the height over the drive: it is about 0.82 near zero drive,
    // where h is close to 1, and almost 1 at full drive, where h is 12.
    const float norm = std::tanh(kShape * std::max(kNormDrive * in.h + 1.0f, 1.0f));
    return limit(kLevel * std::tanh(kShape * in.l) / norm, kLimit);
}

float triodeTube(const CurveInput& in) noexcept {
    constexpr float kPositive = 1.15f, kKnee = 0.55f, kLevel = 0.92f, kLimit = 1.2f;
    const auto f = [](float u) {
        return u >= 0.0f ? std::tanh(kPositive * u) : u / (1.0f + kKnee * std::fabs(u));
    };
    // Subtracting f(e) puts the curve through zero at x = 0 whatever the bias is.
    return limit(kLevel * (f(in.l) - f(in.e)), kLimit);
}

float hardClip(const CurveInput& in) noexcept {
    constexpr float kGain = 14.0f, kBias = 0.7f, kLimit = 1.0f;
    // The bias is not subtracted again, so it shifts the whole curve. At full drive and centred
    // bias the gain is 15, and the limit is reached at x = 1/15.
    return limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kLimit);
}

float diodeFuzz(const CurveInput& in) noexcept {
    constexpr float kInput = 1.25f, kPositive = 2.1f, kNegative = 1.45f, kNegativeLevel = 0.86f,
                    kLimit = 1.1f;
    const float u = kInput * in.l;
    // The factor 2 / pi scales atan to a ceiling of 1; the negative half levels off at -0.86
    // instead.
    return u >= 0.0f ? limit(kTwoOverPi * std::atan(kPositive * u), kLimit)
                     : limit(std::atan(kNegative * u) * kTwoOverPi * kNegativeLevel, kLimit);
}

float wavefold(const CurveInput& in) noexcept {
    constexpr float kGain = 1.6f, kBias = 0.6f, kMaxInput = 3.5f, kFoldLevel = 0.78f,
                    kFoldDrive = 4.2f, kBodyLevel = 0.25f, kBodyGain = 0.6f, kLimit = 1.2f;
    // Bounding d also bounds the number of folds. At full drive with x = 1 and centred bias, d is
    // 2.6 and the sine argument 2.6 * 5.2 = 13.5, just over two full cycles.
    const float d = limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kMaxInput);
    return limit(kFoldLevel * std::sin(d * (kFoldDrive * in.drive + 1.0f)) +
                     kBodyLevel * std::tanh(kBodyGain * d),
                 kLimit);
}

float rectify(const CurveInput& in) noexcept {
    constexpr float kBlendDrive = 0.75f, kBlendBase = 0.25f, kAbsGain = 1.2f, kLeak = 0.25f,
                    kOutput = 0.9f, kLimit = 1.1f;
    const float c = kBlendDrive * in.drive + kBlendBase;
    const float l = in.l;
    // Blends the plain signal with a rectified one. At full drive c is 1, so l = 1 gives 0.95 and
    // l = -1 gives 1.45 before the output gain: both halves point up.
    return limit(std::tanh(((kAbsGain * std::fabs(l) - kLeak * l) * c + (1.0f - c) * l) * kOutput),
                 kLimit);
}

float bitCrush(const CurveInput& in) noexcept {
    constexpr float kMaxBits = 15.0f, kBitsDrive = 13.5f, kMinBits = 2.0f, kGain = 2.5f,
                    kBias = 0.4f, kMaxInput = 1.25f, kLimit = 1.2f;
    // Levels per unit of height. At full drive the bit count of 1.5 is raised to 2, giving 4
    // levels, so an f of 0.3 becomes round(1.2) / 4 = 0.25.
    const float levels = std::exp2(std::max(kMaxBits - kBitsDrive * in.drive, kMinBits));
    const float f = limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kMaxInput);
    return limit(std::round(f * levels) / levels, kLimit);
}

float subSlam(const CurveInput& in) noexcept {
    constexpr float kGain = 8.0f, kBias = 0.35f, kPositive = 1.1f, kNegative = 0.92f,
                    kLimit = 1.05f;
    const float m = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
    // The halves differ in slope but are both 0 at m = 0, so the curve has no jump there.
    return limit(std::tanh((m >= 0.0f ? kPositive : kNegative) * m), kLimit);
}

float creamyFilt(const CurveInput& in) noexcept {
    constexpr float kGain = 6.5f, kBody = 0.65f, kBias = 0.4f, kLimit = 1.1f;
    const float d = (kGain * in.drive + 1.0f) * in.x * (kBody * in.drive + 1.0f);
    const float eb = kBias * in.e;
    return limit(std::tanh(d + eb) - std::tanh(eb), kLimit);
}

float acidScream(const CurveInput& in) noexcept {
    constexpr float kGain = 12.0f, kBias = 0.55f, kPositiveLevel = 0.65f, kPositive = 2.4f,
                    kNegative = 1.4f, kLimit = 1.1f;
    const float d = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
    // The positive half tends to 0.65 * pi / 2, about 1.02, and the negative half to -1, so the
    // two sides end at nearly the same height with different knees.
    return d >= 0.0f ? limit(kPositiveLevel * std::atan(kPositive * d), kLimit)
                     : limit(std::tanh(kNegative * d), kLimit);
}

float transformer(const CurveInput& in) noexcept {
    constexpr float kGain = 6.0f, kSquare = 0.14f, kBias = 0.3f, kLimit = 1.1f;
    const float d = (kGain * in.drive + 1.0f) * in.x;
    const float bent = d * d * (kSquare * in.drive) + d;
    const float eb = kBias * in.e;
    return limit(std::tanh(bent + eb) - std::tanh(eb), kLimit);
}

float resoGrind(const CurveInput& in) noexcept {
    constexpr float kGain = 9.5f, kBias = 0.5f, kRingDrive = 2.0f, kRingBase = 2.6f,
                    kRingLevel = 0.32f, kBody = 1.4f, kLimit = 1.15f;
    const float r = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
    // The sine lays a ripple over the tanh body, and its height grows with the drive up to 0.32.
    return limit(std::sin((kRingDrive * in.drive + kRingBase) * r) * kRingLevel * in.drive +
                     std::tanh(kBody * r),
                 kLimit);
}

float phaseWarp(const CurveInput& in) noexcept {
    constexpr float kWarp = 0.9f, kGain = 1.8f, kBias = 0.5f, kDepth = 4.5f, kPhase = 0.65f,
                    kSineLevel = 0.85f, kBodyLevel = 0.25f, kBodyDrive = 2.0f, kLimit = 1.15f;
    const float x = in.x;
    // The warp term makes the phase grow faster than x. At full drive with x = 1 and centred bias
    // it is 1.9 * 2.8 * 5.5 * 0.65, about 19, or three cycles of the sine.
    const float a =
        ((kWarp * std::fabs(x) + 1.0f) * ((kGain * in.drive + 1.0f) * x) + kBias * in.e) *
        (kDepth * in.drive + 1.0f) * kPhase;
    return limit(kSineLevel * std::sin(a) +
                     kBodyLevel * std::tanh((kBodyDrive * in.drive + 1.0f) * x),
                 kLimit);
}

// The raw bias balances even against odd harmonics, as in the audio engine.
float chebyshev(const CurveInput& in) noexcept {
    constexpr float kGain = 0.9f, kEven2 = 0.28f, kEven4 = 0.14f, kOdd3 = 0.38f, kOdd5 = 0.18f,
                    kShape = 0.95f, kLimit = 1.15f;
    // The harmonic terms need an input within [-1, 1]; beyond it the polynomials grow steeply.
    const float u = limit((kGain * in.drive + 1.0f) * in.x, 1.0f);
    const auto [t2, t3, t4, t5] = chebyshevTerms(u);
    const float wEven = clamp01(1.0f - in.bias);
    const float wOdd = clamp01(in.bias);
    const float v = u + in.drive * wEven * (kEven2 * (t2 + 1.0f) + kEven4 * (t4 - 1.0f)) +
                    in.drive * wOdd * (kOdd3 * t3 + kOdd5 * t5);
    return limit(std::tanh(kShape * v), kLimit);
}

float crossoverDistortion(const CurveInput& in) noexcept {
    constexpr float kZoneDrive = 0.2f, kZoneBase = 0.03f, kMinSpan = 0.2f, kGain = 8.0f,
                    kGainBase = 1.5f, kBias = 0.25f, kShape = 1.4f, kLimit = 1.1f;
    const float z = kZoneDrive * in.drive + kZoneBase;
    const float ax = std::fabs(in.x);
    // Inside the dead zone the output of this step is 0; outside, the zone's width is subtracted
    // so that q starts from 0 at the edge. At full drive z is 0.23, and x = 0.615 gives 0.385 /
    // 0.77 = 0.5.
    const float q = ax <= z ? 0.0f : (ax - z) * sgn(in.x) / std::max(1.0f - z, kMinSpan);
    return limit(kTwoOverPi *
                     std::atan(((kGain * in.drive + kGainBase) * q + kBias * in.e) * kShape),
                 kLimit);
}

float cyberComb(const CurveInput& in) noexcept {
    constexpr float kRingBias = 3.0f, kRingBase = 4.0f, kRingLevel = 0.28f, kGain = 7.5f,
                    kLimit = 1.15f;
    // Here the bias changes the ripple's frequency, from 3.325 to 4.675, rather than adding an
    // offset, so the curve still passes through the origin.
    return limit(std::tanh(std::sin((kRingBias * in.e + kRingBase) * in.x) * kRingLevel * in.drive +
                           (kGain * in.drive + 1.0f) * in.x),
                 kLimit);
}

} // namespace

float transferCurve(int engine, float x, float drive, float bias) {
    if (drive > 1.0f) {
        drive = 1.0f;
    }
    // Written as a negated comparison so that a NaN drive also takes this exit, along with zero
    // and negative ones.
    if (!(drive > kIdentityDrive)) {
        return x;
    }
    const float e = (clamp01(bias) - kBiasCentre) * kBiasScale;
    const float h = kDriveGain * drive + 1.0f;
    // With drive 0.5, bias 1 and x = 0.2, h is 6.5 and e is 0.225, so l is 1.3 + 0.225 = 1.525.
    const CurveInput in{x, drive, bias, e, h, h * x + e};
    // An engine number out of range is moved to the nearest valid one; a valid number without a
    // case of its own gets cyberComb.
    switch (std::min(std::max(engine, 0), model::kEngineCount - 1)) {
    case model::kWarmTape:
        return warmTape(in);
    case model::kTriodeTube:
        return triodeTube(in);
    case model::kHardClip:
        return hardClip(in);
    case model::kDiodeFuzz:
        return diodeFuzz(in);
    case model::kWavefold:
        return wavefold(in);
    case model::kRectify:
        return rectify(in);
    case model::kBitCrush:
        return bitCrush(in);
    case model::kSubSlam:
        return subSlam(in);
    case model::kCreamyFilt:
        return creamyFilt(in);
    case model::kAcidScream:
        return acidScream(in);
    case model::kTransformer:
        return transformer(in);
    case model::kResoGrind:
        return resoGrind(in);
    case model::kPhaseWarp:
        return phaseWarp(in);
    case model::kChebyshev:
        return chebyshev(in);
    case model::kCrossoverEngine:
        return crossoverDistortion(in);
    default:
        return cyberComb(in);
    }
}

} // namespace vantor::dsp
