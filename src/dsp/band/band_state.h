#pragma once
// One band's chain memory and its per-block targets.

#include "dsp/engines/engine_state.h"

namespace vantor::dsp {

struct BandState {
    EngineState left;
    EngineState right;
    float env = 0.0f;      // band level envelope
    float slamGain = 1.0f; // smoothed SUB SLAM gain
    int lastEngine = -1;   // engine of the previous block; -1 forces a reset in the first block
    float driveS = 0.0f;
    float biasS = 0.5f;
    float mixS = 1.0f;
    float levelS = 1.0f;
    float widthS = 1.0f;
    float activeS = 1.0f; // solo/mute gate
    // For the analysis data: the block's output peak so far and the latest effective drive.
    float peak = 0.0f;
    float effectiveDrive = 0.0f;
};

inline void resetBandState(BandState& band) noexcept {
    band = BandState{};
}

inline void flushTinyState(BandState& band, bool withComb) noexcept {
    flushTinyState(band.left, withComb);
    flushTinyState(band.right, withComb);
    flushTiny(band.env);
    flushTiny(band.driveS);
    flushTiny(band.biasS);
    flushTiny(band.mixS);
    flushTiny(band.widthS);
    flushTiny(band.activeS);
}

// Decoded once per block from the band's nine parameters.
struct BandTargets {
    int engine = 0;
    float drive = 0.0f;
    float biasRaw = 0.5f;
    float dyn = 0.0f; // -1..+1
    float mix = 1.0f;
    float level = 1.0f; // linear gain
    float width = 1.0f; // 0..2
    bool solo = false;
    bool mute = false;
};

} // namespace vantor::dsp
