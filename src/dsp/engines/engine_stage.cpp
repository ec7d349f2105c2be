/*
 * Runs one sample of one channel through the chosen engine, rebuilding the coefficients on every
 * call and keeping memory between calls in the caller's state.
 */
#include "dsp/engines/engine_stage.h"

namespace vantor::dsp {

float runEngineStage(int engine, EngineState& state, float x, float drive, float smoothedBias,
                     bool hq, float fs) noexcept {
    if (drive <= kBypassDrive) {
        // Zero also restarts adaaE1, which loadLanes derives as exp(0) = 1.
        state.adaaX1 = 0.0;
        state.prevIn = x;
        return x;
    }
    const bool doubled = hq && runsDoubleRate(engine);
    // Doubled at 48000, the last value is 96000.
    const engines::ToneInputs tone{smoothedBias, fs, doubled ? 2.0f * fs : fs};
    return engines::withKernel(engine, [&](auto kernel) {
        using K = decltype(kernel);
        typename K::Coefficients c{};
        K::setTone(c, tone);
        K::setDrive(c, drive);
        EngineState* channel[1] = {&state};
        engines::EngineLanes<float> lanes = engines::loadLanes<float>(channel, K::kTanhMemory);
        const float y = engines::stageEvaluate<K>(lanes, c, x, doubled);
        // Without this, memory advanced in the local lanes would be lost.
        engines::storeLanes(lanes);
        return y;
    });
}

} // namespace vantor::dsp
