#include "dsp/transfer_curve.h"

#include "dsp/engine_list.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {

constexpr float kTwoOverPi = 0.63661975f;
constexpr float kIdentityDrive = 0.001f;
constexpr float kBiasCentre = 0.5f;
constexpr float kBiasScale = 0.45f;
constexpr float kDriveGain = 11.0f;

float limit(float v, float a) noexcept {
    return std::min(std::max(v, -a), a);
}
float clamp01(float v) noexcept {
    return std::min(std::max(v, 0.0f), 1.0f);
}
float sgn(float u) noexcept {
    return u >= 0.0f ? 1.0f : -1.0f;
}

float triode(float u) noexcept {
    return u >= 0.0f ? std::tanh(1.15f * u) : u / (1.0f + 0.55f * std::fabs(u));
}

float chebyshevCurve(float x, float drive, float bias) noexcept {
    const float u = limit((0.9f * drive + 1.0f) * x, 1.0f);
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float u4 = u2 * u2;
    const float u5 = u4 * u;
    const float t2 = 2.0f * u2 - 1.0f;
    const float t3 = 4.0f * u3 - 3.0f * u;
    const float t4 = 8.0f * u4 - 8.0f * u2 + 1.0f;
    const float t5 = 16.0f * u5 - 20.0f * u3 + 5.0f * u;
    const float wEven = clamp01(1.0f - bias);
    const float wOdd = clamp01(bias);
    const float v = u + drive * wEven * (0.28f * (t2 + 1.0f) + 0.14f * (t4 - 1.0f)) +
                    drive * wOdd * (0.38f * t3 + 0.18f * t5);
    return limit(std::tanh(0.95f * v), 1.15f);
}

} // namespace

// The display gains below are the plot's own sketch of each engine, one line per engine; they
// are tuned for the look of the curve, not derived from the audio engines.
float transferCurve(int engine, float x, float drive, float bias) {
    if (drive > 1.0f) {
        drive = 1.0f;
    }
    if (!(drive > kIdentityDrive)) {
        return x;
    }
    const float bc = clamp01(bias);
    const float e = (bc - kBiasCentre) * kBiasScale;
    const float h = kDriveGain * drive + 1.0f;
    const float l = h * x + e;
    const int index = std::min(std::max(engine, 0), kEngineCount - 1);

    switch (index) {
    case kWarmTape:
        return limit(1.05f * std::tanh(0.85f * l) /
                         std::tanh(0.85f * std::max(0.35f * h + 1.0f, 1.0f)),
                     1.2f);
    case kTriodeTube:
        return limit(0.92f * (triode(l) - triode(e)), 1.2f);
    case kHardClip:
        return limit((14.0f * drive + 1.0f) * x + 0.7f * e, 1.0f);
    case kDiodeFuzz: {
        const float u = 1.25f * l;
        return u >= 0.0f ? limit(kTwoOverPi * std::atan(2.1f * u), 1.1f)
                         : limit(std::atan(1.45f * u) * kTwoOverPi * 0.86f, 1.1f);
    }
    case kWavefold: {
        const float d = limit((1.6f * drive + 1.0f) * x + 0.6f * e, 3.5f);
        return limit(0.78f * std::sin(d * (4.2f * drive + 1.0f)) + 0.25f * std::tanh(0.6f * d),
                     1.2f);
    }
    case kRectify: {
        const float c = 0.75f * drive + 0.25f;
        return limit(std::tanh(((1.2f * std::fabs(l) - 0.25f * l) * c + (1.0f - c) * l) * 0.9f),
                     1.1f);
    }
    case kBitCrush: {
        const float levels = std::exp2(std::max(15.0f - 13.5f * drive, 2.0f));
        const float f = limit((2.5f * drive + 1.0f) * x + 0.4f * e, 1.25f);
        return limit(std::round(f * levels) / levels, 1.2f);
    }
    case kSubSlam: {
        const float m = (8.0f * drive + 1.0f) * x + 0.35f * e;
        return m >= 0.0f ? limit(std::tanh(1.1f * m), 1.05f) : limit(std::tanh(0.92f * m), 1.05f);
    }
    case kCreamyFilt: {
        const float d = (6.5f * drive + 1.0f) * x * (0.65f * drive + 1.0f);
        const float eb = 0.4f * e;
        return limit(std::tanh(d + eb) - std::tanh(eb), 1.1f);
    }
    case kAcidScream: {
        const float d = (12.0f * drive + 1.0f) * x + 0.55f * e;
        return d >= 0.0f ? limit(0.65f * std::atan(2.4f * d), 1.1f)
                         : limit(std::tanh(1.4f * d), 1.1f);
    }
    case kTransformer: {
        const float d = (6.0f * drive + 1.0f) * x;
        const float en = d * d * (0.14f * drive) + d;
        const float eb = 0.3f * e;
        return limit(std::tanh(en + eb) - std::tanh(eb), 1.1f);
    }
    case kResoGrind: {
        const float r = (9.5f * drive + 1.0f) * x + 0.5f * e;
        return limit(std::sin((2.0f * drive + 2.6f) * r) * 0.32f * drive + std::tanh(1.4f * r),
                     1.15f);
    }
    case kPhaseWarp: {
        const float a = ((0.9f * std::fabs(x) + 1.0f) * ((1.8f * drive + 1.0f) * x) + 0.5f * e) *
                        (4.5f * drive + 1.0f) * 0.65f;
        return limit(0.85f * std::sin(a) + 0.25f * std::tanh((2.0f * drive + 1.0f) * x), 1.15f);
    }
    case kChebyshev:
        return chebyshevCurve(x, drive, bias);
    case kCrossoverEngine: {
        const float z = 0.2f * drive + 0.03f;
        const float ax = std::fabs(x);
        const float q = ax <= z ? 0.0f : (ax - z) * sgn(x) / std::max(1.0f - z, 0.2f);
        return limit(kTwoOverPi * std::atan(((8.0f * drive + 1.5f) * q + 0.25f * e) * 1.4f), 1.1f);
    }
    default:
        return limit(
            std::tanh(std::sin((3.0f * e + 4.0f) * x) * 0.28f * drive + (7.5f * drive + 1.0f) * x),
            1.15f);
    }
}

} // namespace vantor
