#pragma once
// Per-block parameter sanitising and per-sample input and output cleaning, shared by every form
// of the processor so that they treat bad values alike.

#include "dsp/simd/tiny_values.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace vantor::dsp {

inline constexpr double kParamSeconds = 0.008;
inline constexpr double kEnvAttackSeconds = 0.004;
inline constexpr double kEnvReleaseSeconds = 0.065;
inline constexpr double kSlamAttackSeconds = 0.0025;
inline constexpr double kSlamReleaseSeconds = 0.042;
inline constexpr float kDbToExponent = 0.05f; // dB / 20
inline constexpr float kOutputLimit = 4.0f;
// Inputs beyond +-1e5 (about +100 dBFS) are limited so that no internal float can overflow.
inline constexpr float kInputLimit = 1e5f;
inline constexpr float kMeterFall = 0.86f; // per block
inline constexpr float kMeterFallRest = 1.0f - kMeterFall;
inline constexpr float kMinMatchGainForDb = 0.01f;
inline constexpr float kDbPerDecade = 20.0f;

// A non-finite value becomes 0, everything else is clamped to 0..1 (-0 becomes +0).
inline std::array<float, model::kParameterCount>
sanitizeParameters(const float* parameters) noexcept {
    std::array<float, model::kParameterCount> p{};
    for (int i = 0; i < model::kParameterCount; ++i) {
        const float v = parameters[i];
        p[static_cast<std::size_t>(i)] = std::isfinite(v) ? model::clampUnit(v) + 0.0f : 0.0f;
    }
    return p;
}

// Non-finite samples read as 0, subnormal ones too (as with denormals-are-zero), and the rest
// is limited to +-kInputLimit.
inline float readInput(float v) noexcept {
    if (!std::isfinite(v)) {
        return 0.0f;
    }
    return std::min(std::max(silenceTiny(v), -kInputLimit), kInputLimit);
}

inline float limitOutput(float v) noexcept {
    if (!std::isfinite(v)) {
        return 0.0f;
    }
    return std::min(std::max(v, -kOutputLimit), kOutputLimit);
}

// Instant rise, then a fall by 0.86 per block towards the block peak.
inline void followMeter(std::atomic<float>& meter, float peak) noexcept {
    const float m = meter.load(std::memory_order_relaxed);
    meter.store(peak > m ? peak : kMeterFall * m + kMeterFallRest * peak,
                std::memory_order_relaxed);
}

inline float decibelGain(float db) noexcept {
    return std::pow(10.0f, db * kDbToExponent);
}

} // namespace vantor::dsp
