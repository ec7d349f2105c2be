/*
 * Turns one input sample into one engine output by packing drive, bias and rates into a context;
 * each call leaves memory in the state for the next, so samples must arrive in order.
 */
#include "dsp/engine_stage.h"

#include "dsp/engine_context.h"
#include "dsp/evaluate_engine.h"

#include <cmath>

namespace vantor::dsp {

float runEngineStage(int engine, EngineState& state, float x, float drive, float smoothedBias,
                     bool hq, float fs) noexcept {
    if (drive <= kBypassDrive) {
        // Re-engaging starts the antiderivative from 0 and the midpoint from the last input.
        state.adaaX1 = 0.0;
        state.prevIn = x;
        return x;
    }
    EngineContext context;
    context.engine = engine;
    context.state = &state;
    context.d = drive;
    context.b = (smoothedBias - kBiasCentre) * kBiasRange;
    context.G = kDriveGainSpan * drive + 1.0f;
    context.t = smoothedBias;
    context.fs = fs;
    const bool doubled = hq && runsDoubleRate(engine);
    context.fsE = doubled ? 2.0f * fs : fs;

    float y;
    if (doubled) {
        const float mid = (static_cast<float>(state.prevIn) + x) * 0.5f;
        // A separate statement fixes the order: the midpoint, 0.4 for inputs 0.2 then 0.6, must
        // advance the engine's memory before x does, and operands of + have no guaranteed order.
        const float first = evaluateEngine(context, mid);
        y = 0.5f * (first + evaluateEngine(context, x));
    } else {
        y = evaluateEngine(context, x);
    }
    state.prevIn = x;

    double u = static_cast<double>(y) - state.dcX1 + kDcBlockerPole * state.dcY1;
    // Without this reset a NaN would recirculate through dcY1 into every later output.
    if (!std::isfinite(u)) {
        u = 0.0;
    }
    state.dcX1 = y;
    state.dcY1 = u;
    return static_cast<float>(u);
}

} // namespace vantor::dsp
