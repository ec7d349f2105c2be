#pragma once
// The engines evaluated one channel at a time, as the tests call them: the shared kernels
// instantiated for scalar lanes, with every coefficient computed from scratch for each call.

#include "dsp/engines/engine_stage.h"

namespace vantor::dsp {

// The stage for one channel: the coefficients from scratch for every call.
float runEngineStage(int engine, EngineState& state, float x, float drive, float smoothedBias,
                     bool hq, float fs) noexcept;

// What an engine reads besides its input sample.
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

// One engine evaluation; an index outside 0..15 is evaluated as CYBER COMB. The kernels derive
// the bias term and the drive gain from t and d.
float evaluateEngine(const EngineContext& context, float x) noexcept;

using engines::cyberCombDelay;

// The tanh antiderivative shaper on one channel's memory.
struct TanhAdaa {
    static float process(EngineState& state, float x, float gain, float bias) noexcept;
};

// ln cosh u = |u| + ln((exp(-2|u|) + 1) / 2), without overflow.
double lnCosh(double u) noexcept;

} // namespace vantor::dsp
