#pragma once
// What an engine reads besides its input sample. Built by the engine stage for every call.

#include "dsp/engine_state.h"

namespace vantor::dsp {

struct EngineContext {
    int engine = 0;
    EngineState* state = nullptr;
    float d = 0.0f;   // effective drive 0..1
    float b = 0.0f;   // bias term (smoothed bias - 0.5) * 0.42
    float G = 1.0f;   // drive gain 1 + 10.5 * d
    float fs = 0.0f;  // host rate
    float t = 0.5f;   // smoothed raw bias: tone, sweep or harmonic balance for some engines
    float fsE = 0.0f; // evaluation rate: doubled in "2x HQ" except for the host-rate engines
};

} // namespace vantor::dsp
