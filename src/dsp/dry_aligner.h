#pragma once
// Delays the dry reference by a smoothed fraction of a sample so that it lines up with the wet
// path once an engine is active (the engines' two-tap paths lag by about half a sample).

#include <array>

namespace vantor {

inline constexpr int kDryRingLength = 8;
inline constexpr float kDryDelayActive = 0.5f;

struct DryAligner {
    std::array<float, kDryRingLength> ringL{};
    std::array<float, kDryRingLength> ringR{};
    int writeIndex = 0;
    float delayS = 0.0f;

    void reset() noexcept { *this = DryAligner{}; }

    // Fixed per-sample glide (about 100 samples), independent of the rate.
    static constexpr float kGlide = 0.01f;
    static constexpr float kMinDelay = 1e-4f;

    void process(float& dL, float& dR, float target) noexcept {
        const auto w = static_cast<std::size_t>(writeIndex);
        ringL[w] = dL;
        ringR[w] = dR;
        delayS += (target - delayS) * kGlide;
        if (delayS >= kMinDelay) {
            const auto previous = static_cast<std::size_t>((writeIndex - 1) & (kDryRingLength - 1));
            dL = dL + (ringL[previous] - dL) * delayS;
            dR = dR + (ringR[previous] - dR) * delayS;
        }
        writeIndex = (writeIndex + 1) & (kDryRingLength - 1);
    }
};

} // namespace vantor
