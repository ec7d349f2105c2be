#pragma once
// The range of sample rates the processor designs for.

namespace vantor::dsp {

inline constexpr double kMinSampleRate = 8000.0;
inline constexpr double kMaxSampleRate = 384000.0;
inline constexpr double kDefaultSampleRate = 44100.0;

// Out-of-range rates are pulled to the nearest limit; a NaN rate is designed as the default.
constexpr double clampSampleRate(double rate) noexcept {
    if (rate > kMaxSampleRate) {
        return kMaxSampleRate;
    }
    if (rate < kMinSampleRate) {
        return kMinSampleRate;
    }
    return rate == rate ? rate : kDefaultSampleRate;
}

} // namespace vantor::dsp
