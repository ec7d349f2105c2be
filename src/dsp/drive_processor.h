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
//   normalized parameters once at the start of the block. Buffers may be in place; a null right
//   input or output falls back to the left one.
// - analysis() may be read from any thread at any time (relaxed atomics).
// - Correct with or without flush-to-zero: recursive states are flushed below the normal range
//   at block ends and subnormal input samples are read as zero.

#include "dsp/analysis_data.h"
#include "dsp/band_chain.h"
#include "dsp/band_splitter.h"
#include "dsp/band_state.h"
#include "dsp/dry_aligner.h"
#include "dsp/loudness_matcher.h"
#include "dsp/paired_bus_clipper.h"
#include "dsp/stereo_band_chain.h"
#include "dsp/stereo_engine_stage.h"

#include <array>

namespace vantor {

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
    // Working buffers of one run of up to kChunkFrames samples.
    struct RunBuffers {
        float rawL[kChunkFrames]; // cleaned input, before the input gain
        float rawR[kChunkFrames];
        float gainedL[kChunkFrames];
        float gainedR[kChunkFrames];
        float bandL[kBands][kChunkFrames];
        float bandR[kBands][kChunkFrames];
        float dryL[kChunkFrames];
        float dryR[kChunkFrames];
        float sumL[kChunkFrames];
        float sumR[kChunkFrames];
        float mix[kChunkFrames];
        float outGain[kChunkFrames];
        BandScratch band;
    };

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

} // namespace vantor
