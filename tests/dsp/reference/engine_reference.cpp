/*
 * Evaluates the shared engine kernels on a single float lane. Each call zero-initialises a
 * coefficient set, fills in tone and drive, loads the channel's EngineState into lanes, evaluates
 * and stores the lanes back. EngineState is thus the sole memory between calls, so consecutive
 * samples must be passed in order with the same state object.
 */
#include "engine_reference.h"

#include <cmath>

namespace vantor::dsp {

float runEngineStage(int engine, EngineState& state, float x, float drive, float smoothedBias,
                     bool hq, float fs) noexcept {
    // The bypass keeps prevIn on the current input, so the first driven sample afterwards
    // interpolates from its true neighbour and not from a value of long ago.
    if (drive <= kBypassDrive) {
        state.adaaX1 = 0.0;
        state.prevIn = x;
        return x;
    }
    const bool doubled = hq && runsDoubleRate(engine);
    const engines::ToneInputs tone{smoothedBias, fs, doubled ? 2.0f * fs : fs};
    return engines::withKernel(engine, [&](auto kernel) {
        using K = decltype(kernel);
        engines::CoefficientsOf<K> c{};
        K::setTone(c, tone);
        K::setDrive(c, drive);
        EngineState* channel[1] = {&state};
        engines::EngineLanes<float> lanes = engines::loadLanes<float>(channel, K::kTanhMemory);
        const float y = engines::stageEvaluate<K>(lanes, c, x, doubled);
        engines::storeLanes(lanes);
        return y;
    });
}

float evaluateEngine(const EngineContext& context, float x) noexcept {
    return engines::withKernel(context.engine, [&](auto kernel) {
        using K = decltype(kernel);
        engines::CoefficientsOf<K> c{};
        K::setTone(c, {context.t, context.fs, context.fsE});
        K::setDrive(c, context.d);
        EngineState* channel[1] = {context.state};
        engines::EngineLanes<float> lanes = engines::loadLanes<float>(channel, K::kTanhMemory);
        const float y = K::eval(lanes, c, x);
        engines::storeLanes(lanes);
        return y;
    });
}

float TanhAdaa::process(EngineState& state, float x, float gain, float bias) noexcept {
    EngineState* channel[1] = {&state};
    engines::EngineLanes<float> lanes = engines::loadLanes<float>(channel, true);
    const float y = engines::tanhAdaa(lanes, x, gain, bias, std::tanh(static_cast<double>(bias)));
    engines::storeLanes(lanes);
    return y;
}

double lnCosh(double u) noexcept {
    const double a = std::fabs(u);
    return a + std::log((std::exp(-2.0 * a) + 1.0) * 0.5);
}

} // namespace vantor::dsp
