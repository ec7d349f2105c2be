#pragma once
// The whole signal processor: input gain, four-band crossover, the band chains with their
// engines, band sum, MATCH, bus clipper, dry/wet mix against the allpass-aligned dry reference,
// output gain and the +-4 output limit. Reports no latency.
//
// Contract:
// - Held by value inside the plug-in instance; allocates nothing, not even at construction.
// - prepare and reset run on a control thread while the audio thread stays out (prepare through
//   the sample-rate handshake, reset on suspend). Everything rate-dependent is fixed between one
//   prepare and the next.
// - processBlock runs on the audio thread: no allocation, lock or system call. It reads the 47
//   normalized parameters once at the start of the block (non-finite values count as 0, all
//   are clamped to 0..1). Buffers may be in place; a null right input reads the left one, a
//   null right output writes the right channel into the left buffer after the left one. A null
//   left buffer, null parameters or an empty block do nothing.
// - Input samples: non-finite ones and those below 1e-30 in magnitude read as 0, the rest is
//   limited to +-1e5 so that nothing inside can overflow. Outputs are finite and within +-4.
// - analysis() may be read from any thread at any time (relaxed atomics).
// - Correct with or without flush-to-zero: besides the input rule above, recursive states
//   below 1e-30 are set to 0 at the end of each block, so decaying tails end in exact zeros.
// - Internally the block runs in pieces of up to 64 samples, stage by stage, with the two
//   channels in SIMD lanes; the result is that of the per-sample formulation (the per-channel
//   units in band_chain.h, engine_stage.h, band_splitter.h) to well within 1e-6.

#include "dsp/analysis/analysis_data.h"
#include "dsp/band/band_chain.h"
#include "dsp/band/band_state.h"
#include "dsp/band/stereo_band_chain.h"
#include "dsp/engines/stereo_engine_stage.h"
#include "dsp/filters/band_splitter.h"
#include "dsp/master/dry_aligner.h"
#include "dsp/master/loudness_matcher.h"
#include "dsp/master/paired_bus_clipper.h"

#include <array>

namespace vantor::dsp {

class DriveProcessor {
public:
    DriveProcessor() noexcept;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    void processBlock(const float* inL, const float* inR, float* outL, float* outR,
                      int sampleFrames, const float* parameters) noexcept;

    const AnalysisData& analysis() const noexcept { return analysisData; }
    double sampleRate() const noexcept { return fs; }

private:
    // Everything decoded from the parameters at the start of a block.
    struct BlockSettings {
        float inGain;
        float outGain;
        float mix;
        bool hq;
        bool subMono;
        bool match;
        bool clip;
        float dryTarget; // the dry path's delay: half a sample once a band is driven
        DecodedBands bands;
    };

    // Running peaks and the scope position of the current block.
    struct BlockMeters {
        float inL = 0.0f;
        float inR = 0.0f;
        float outL = 0.0f;
        float outR = 0.0f;
        int scope = 0;
    };

    // Working buffers of one run of up to kChunkFrames samples.
    struct RunBuffers {
        float rawL[kChunkFrames]; // cleaned input, before the input gain
        float rawR[kChunkFrames];
        float gainedL[kChunkFrames];
        float gainedR[kChunkFrames];
        float bandL[kBands][kChunkFrames];
        float bandR[kBands][kChunkFrames];
        float env[kBands][kChunkFrames]; // the band level envelopes
        float dryL[kChunkFrames];
        float dryR[kChunkFrames];
        float sumL[kChunkFrames];
        float sumR[kChunkFrames];
        float mix[kChunkFrames];
        float outGain[kChunkFrames];
        BandScratch band;
    };

    BlockSettings beginBlock(const float* parameters) noexcept;
    // The stages of one run of count samples, in signal order.
    void inputStage(const float* inL, const float* inR, int count, const BlockSettings& block,
                    BlockMeters& meters) noexcept;
    template <bool Smooth>
    void readRun(const float* inL, const float* inR, int count,
                 const BlockSettings& block) noexcept;
    void splitAndAlignStage(int count, const BlockSettings& block) noexcept;
    void bandStage(int count, const BlockSettings& block) noexcept;
    void masterStage(int count, const BlockSettings& block) noexcept;
    void outputStage(float* outL, float* outR, int count, BlockMeters& meters) noexcept;
    void endBlock(const BlockSettings& block, const BlockMeters& meters) noexcept;

    AnalysisData analysisData;
    double fs = 44100.0;
    BandCoefficients coefficients;
    float inGainS = 1.0f;
    float outGainS = 1.0f;
    float mixS = 1.0f;
    PairedBusClipper clipper; // its x1 lanes are the clipper memories of left and right
    BandSplitter splitter;
    std::array<BandState, kBands> bands{};
    DryAligner aligner;
    LoudnessMatcher matcher;
    std::array<StereoEngineCache, kBands> engineCaches{};
    RunBuffers buffers;
};

} // namespace vantor::dsp
