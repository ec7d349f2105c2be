#pragma once
// The peak envelope follower of the band chain's DYN stage and of the envelope-swept engines:
// instant-ish attack towards a louder level, slow release towards a quieter one. Written once
// over the lane type; the level is whatever the caller follows (|x| of one channel, or the mean
// magnitude of both).

#include "dsp/blocks/one_pole.h"

namespace vantor::dsp {

template <typename Lane>
Lane followEnvelope(Lane env, Lane level, Lane attack, Lane release) noexcept {
    return onePoleStep(env, level, attack, release);
}

} // namespace vantor::dsp
