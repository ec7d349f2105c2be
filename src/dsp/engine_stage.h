#pragma once
// The engine stage: one engine for one channel of one band, per host sample. Bypasses at zero
// drive, evaluates twice per host sample in "2x HQ" (linear midpoint, two-tap average) and ends
// in a DC blocker. The only engine entry point the band chain uses. Audio thread, no allocation.

#include "dsp/engine_state.h"
#include "model/engine_list.h"

namespace vantor::dsp {

// Drive at or below this bypasses the engine: the stage returns its input unchanged.
inline constexpr float kBypassDrive = 0.001f;
// Bias parameter to bias term: (bias - 0.5) * 0.42.
inline constexpr float kBiasCentre = 0.5f;
inline constexpr float kBiasRange = 0.42f;
inline constexpr float kDriveGainSpan = 10.5f;
// Per host sample, not rate-dependent (about 5 Hz at 48 kHz).
inline constexpr double kDcBlockerPole = 0.9993;

// BIT CRUSH and CYBER COMB always run at the host rate.
constexpr bool runsDoubleRate(int engine) noexcept {
    return engine != model::kBitCrush && engine != model::kCyberComb;
}

float runEngineStage(int engine, EngineState& state, float x, float drive, float smoothedBias,
                     bool hq, float fs) noexcept;

} // namespace vantor::dsp
