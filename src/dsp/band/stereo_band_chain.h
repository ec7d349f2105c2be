#pragma once
// The band chain of band_chain.h over a run of samples for both channels: a control pass
// (smoothing, envelope, DYN, pre-gain) per sample, the paired engine stage, then the mix, width,
// level and gate pass, added into the band sum. Produces what processBand produces sample by
// sample. Audio thread, no allocation.

#include "dsp/band/band_chain.h"
#include "dsp/band/band_state.h"
#include "dsp/engines/stereo_engine_stage.h"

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
    float env[kChunkFrames];  // the band level envelope, where a pass records it
    float inL[kChunkFrames];  // stage inputs
    float inR[kChunkFrames];
    float outL[kChunkFrames]; // stage outputs
    float outR[kChunkFrames];
};

struct BandRun {
    const float* xL; // band signal from the crossover
    const float* xR;
    float* sumL; // band sum, this band's output added
    float* sumR;
    int count;
};

void processBandRun(int n, BandState& band, StereoEngineCache& cache, const BandTargets& target,
                    bool anySolo, const BandCoefficients& k, const BandRun& run, bool hq,
                    bool subMono, float fs, BandScratch& scratch) noexcept;

} // namespace vantor::dsp
