#pragma once
// Memory of one engine stage: one per channel per band. Zero is the reset value of every field.

#include "dsp/tiny_values.h"

#include <array>

namespace vantor::dsp {

inline constexpr int kCombLength = 256;

struct EngineState {
    double adaaX1 = 0.0; // previous pre-shaper value of every antiderivative engine
    double prevIn = 0.0; // previous stage input, for the "2x HQ" midpoint
    double dcX1 = 0.0;   // DC blocker: previous engine output
    double dcY1 = 0.0;   // DC blocker: previous blocked output
    float crushHeld = 0.0f;
    float crushPhase = 0.0f; // 0 <= phase < 1
    float crushSmooth = 0.0f;
    double svfIc1 = 0.0;
    double svfIc2 = 0.0;
    double xfmrLp = 0.0; // TRANSFORMER low-frequency follower
    float env = 0.0f;    // envelope of ACID SCREAM, RESO GRIND and CYBER COMB
    std::array<float, kCombLength> comb{};
    int combIndex = 0;
};

inline void resetEngineState(EngineState& state) noexcept {
    state = EngineState{};
}

// The comb line is only scanned for CYBER COMB, the one engine that writes it.
inline void flushTinyState(EngineState& s, bool withComb) noexcept {
    flushTiny(s.adaaX1);
    flushTiny(s.prevIn);
    flushTiny(s.dcX1);
    flushTiny(s.dcY1);
    flushTiny(s.crushHeld);
    flushTiny(s.crushSmooth);
    flushTiny(s.svfIc1);
    flushTiny(s.svfIc2);
    flushTiny(s.xfmrLp);
    flushTiny(s.env);
    if (withComb) {
        for (float& v : s.comb) {
            flushTiny(v);
        }
    }
}

} // namespace vantor::dsp
