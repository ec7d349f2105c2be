#pragma once
// Trapezoidal state-variable filter whose input subtracts a tanh-saturated copy of the low-pass
// state, so resonance compresses instead of running away. Double precision; the integrators live
// in the channel's EngineState (svfIc1, svfIc2).

#include "dsp/engine_context.h"

namespace vantor::dsp {

enum class SvfMode : int {
    kLowPass = 0,  // low-pass plus a little band-pass
    kBandPass = 1, // band-pass scaled with drive
};

struct ResonantSvf {
    static float process(const EngineContext& context, float x, double cutoff, double q,
                         SvfMode mode, double k) noexcept;
};

} // namespace vantor::dsp
