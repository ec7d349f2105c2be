#pragma once
// Mappings between the normalized values the host stores (0..1) and physical values.
// Pure single-precision functions, header-only so the processor and the text code share them.
// Forward mappings clamp x to 0..1 first; inverse mappings clamp their physical input to range.

#include <algorithm>
#include <cmath>

namespace vantor::model {

// The crossover bases are single-precision constants; 1500 * 9.333333 is a hair below 14 kHz.
inline constexpr float kXOver1Min = 40.0f, kXOver1Max = 500.0f, kXOver1Base = 12.5f;
inline constexpr float kXOver2Min = 250.0f, kXOver2Max = 4000.0f, kXOver2Base = 16.0f;
inline constexpr float kXOver3Min = 1500.0f, kXOver3Max = 14000.0f, kXOver3Base = 9.333333f;

inline constexpr float kInGainRangeDb = 36.0f;  // -18..+18 dB
inline constexpr float kOutGainRangeDb = 30.0f; // -18..+12 dB, also band level
inline constexpr float kGainFloorDb = -18.0f;

inline constexpr float kSwitchThreshold = 0.5f;
// Keeps x = 1 on the last step instead of one past it.
inline constexpr float kStepCap = 0.99999f;

inline float clampUnit(float x) {
    return std::min(std::max(x, 0.0f), 1.0f);
}

inline float crossoverFrequency(float x, float minHz, float base) {
    return minHz * std::pow(base, clampUnit(x));
}
inline float crossoverNormalized(float hz, float minHz, float maxHz, float base) {
    const float f = std::min(std::max(hz, minHz), maxHz);
    return std::log(f / minHz) / std::log(base);
}

inline float xover1Hz(float x) {
    return crossoverFrequency(x, kXOver1Min, kXOver1Base);
}
inline float xover2Hz(float x) {
    return crossoverFrequency(x, kXOver2Min, kXOver2Base);
}
inline float xover3Hz(float x) {
    return crossoverFrequency(x, kXOver3Min, kXOver3Base);
}
inline float xover1Normalized(float hz) {
    return crossoverNormalized(hz, kXOver1Min, kXOver1Max, kXOver1Base);
}
inline float xover2Normalized(float hz) {
    return crossoverNormalized(hz, kXOver2Min, kXOver2Max, kXOver2Base);
}
inline float xover3Normalized(float hz) {
    return crossoverNormalized(hz, kXOver3Min, kXOver3Max, kXOver3Base);
}

inline float inGainDb(float x) {
    return kInGainRangeDb * clampUnit(x) + kGainFloorDb;
}
inline float outGainDb(float x) {
    return kOutGainRangeDb * clampUnit(x) + kGainFloorDb;
}
inline float inGainNormalized(float db) {
    return clampUnit((db - kGainFloorDb) / kInGainRangeDb);
}
inline float outGainNormalized(float db) {
    return clampUnit((db - kGainFloorDb) / kOutGainRangeDb);
}

inline bool switchOn(float x) {
    return x >= kSwitchThreshold;
}

// Index of the step x falls in, for a selector of `count` equal steps. NaN selects step 0.
inline int engineIndex(float x, int count) {
    if (!(x > 0.0f)) {
        return 0;
    }
    const int n = static_cast<int>(std::floor(static_cast<float>(count) * std::min(x, kStepCap)));
    return std::min(std::max(n, 0), count - 1);
}
// The centre of the n-th of 16 steps.
inline float engineValue(int n) {
    const int clamped = std::min(std::max(n, 0), 15);
    return (static_cast<float>(clamped) + 0.5f) / 16.0f;
}

} // namespace vantor::model
