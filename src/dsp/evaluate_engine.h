#pragma once
// One evaluation of one of the sixteen saturation engines (engine list in engine_list.h):
// float in, float out, advancing the engine's memory in context.state. Single precision unless
// an engine needs double for an antiderivative quotient or a filter. Audio thread, no allocation.

#include "dsp/engine_context.h"

namespace vantor::dsp {

// An index outside 0..15 is evaluated as CYBER COMB.
float evaluateEngine(const EngineContext& context, float x) noexcept;

// sgn with sgn(0) = +1.
inline float signOf(float u) noexcept {
    return u >= 0.0f ? 1.0f : -1.0f;
}
inline double signOf(double u) noexcept {
    return u >= 0.0 ? 1.0 : -1.0;
}

// CYBER COMB delay in samples for a sweep (clamped to 0..1): 0.65 ms to 4.05 ms, limited to
// 4..240 samples so that the interpolated tap stays inside the 256-slot line.
float cyberCombDelay(float sweep, float fs) noexcept;

// Rounding half away from zero, as std::round.
float roundHalfAway(float v) noexcept;

} // namespace vantor::dsp
