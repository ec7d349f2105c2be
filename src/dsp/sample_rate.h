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

// The rate an instance runs at when a host announces `rate`: a host rate outside the range (NaN
// included) is not trusted at all and the default is used instead. Single precision, as the
// VST 2 host hands it over, so every format designs the same filters for the same rate.
constexpr float acceptedHostRate(float rate) noexcept {
    if (rate >= kMinSampleRate && rate <= kMaxSampleRate) {
        return rate;
    }
    return static_cast<float>(kDefaultSampleRate);
}

} // namespace vantor::dsp
