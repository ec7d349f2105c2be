#pragma once
// The band chain of band_chain.h over a run of samples for both channels: the band level
// envelopes of all bands, then per band a control pass (smoothing, DYN, pre-gain) per sample, the
// paired engine stage, and the mix, width, level and gate pass, added into the band sum. Produces
// what processBand produces sample by sample. Audio thread, no allocation.

#include "dsp/band/band_chain.h"
#include "dsp/band/band_state.h"
#include "dsp/engines/stereo_engine_stage.h"

#include <array>

namespace vantor::dsp {

inline constexpr int kChunkFrames = 64;

// Per-sample values of one band over one run.
struct BandScratch {
    float drive[kChunkFrames];
    float bias[kChunkFrames];
    float mix[kChunkFrames];
    float width[kChunkFrames];
    float level[kChunkFrames];
    float active[kChunkFrames];
    float post[kChunkFrames]; // m, the pre-gain compensation
    float inL[kChunkFrames];  // stage inputs
    float inR[kChunkFrames];
    float outL[kChunkFrames]; // stage outputs
    float outR[kChunkFrames];
};

struct BandRun {
    const float* xL; // band signal from the crossover
    const float* xR;
    const float* env; // the band level envelope per sample, from followBandEnvelopes
    float* sumL;      // band sum, this band's output added
    float* sumR;
    int count;
};

// The band level envelopes of a run, for all bands at once: each band's envelope per sample in
// env[band] and its last value in the band state. Only the envelope carries from sample to
// sample, so the four bands' envelopes run in one loop, side by side, instead of one after
// another.
void followBandEnvelopes(std::array<BandState, kBands>& bands,
                         const std::array<const float*, kBands>& xL,
                         const std::array<const float*, kBands>& xR, int count,
                         const BandCoefficients& k, float (&env)[kBands][kChunkFrames]) noexcept;

// One band's chain over a run whose envelope followBandEnvelopes has followed.
void processBandRun(int n, BandState& band, StereoEngineCache& cache, const BandTargets& target,
                    bool anySolo, const BandCoefficients& k, const BandRun& run, bool hq,
                    bool subMono, float fs, BandScratch& scratch) noexcept;

} // namespace vantor::dsp
