#pragma once
// Delays the dry reference by a smoothed fraction of a sample so that it lines up with the wet
// path once an engine is active (the engines' two-tap paths lag by about half a sample).

#include "dsp/blocks/one_pole.h"

#include <array>

namespace vantor::dsp {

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
        smoothToward(delayS, target, kGlide);
        if (delayS >= kMinDelay) {
            const auto previous = static_cast<std::size_t>((writeIndex - 1) & (kDryRingLength - 1));
            dL = dL + (ringL[previous] - dL) * delayS;
            dR = dR + (ringR[previous] - dR) * delayS;
        }
        writeIndex = (writeIndex + 1) & (kDryRingLength - 1);
    }

    // process over a run, in place. While the glide stands still (its next step would change
    // nothing) every sample blends with the previous dry sample by the same amount, which needs
    // no per-sample bookkeeping: the ring only has to end up holding the run's last samples.
    void processRun(float* dL, float* dR, int count, float target) noexcept {
        if (count <= 0) {
            return;
        }
        if (!onePoleStalled(delayS, target, kGlide)) {
            for (int i = 0; i < count; ++i) {
                process(dL[i], dR[i], target);
            }
            return;
        }
        const int keep = count < kDryRingLength ? count : kDryRingLength;
        float lastL[kDryRingLength];
        float lastR[kDryRingLength];
        for (int k = 0; k < keep; ++k) {
            lastL[k] = dL[count - keep + k];
            lastR[k] = dR[count - keep + k];
        }
        if (delayS >= kMinDelay) {
            const auto previous = static_cast<std::size_t>((writeIndex - 1) & (kDryRingLength - 1));
            const float firstL = ringL[previous];
            const float firstR = ringR[previous];
            for (int i = count - 1; i > 0; --i) {
                dL[i] = dL[i] + (dL[i - 1] - dL[i]) * delayS;
                dR[i] = dR[i] + (dR[i - 1] - dR[i]) * delayS;
            }
            dL[0] = dL[0] + (firstL - dL[0]) * delayS;
            dR[0] = dR[0] + (firstR - dR[0]) * delayS;
        }
        writeIndex = (writeIndex + count - keep) & (kDryRingLength - 1);
        for (int k = 0; k < keep; ++k) {
            const auto w = static_cast<std::size_t>(writeIndex);
            ringL[w] = lastL[k];
            ringR[w] = lastR[k];
            writeIndex = (writeIndex + 1) & (kDryRingLength - 1);
        }
    }
};

} // namespace vantor::dsp
