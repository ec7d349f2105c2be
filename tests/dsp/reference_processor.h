#pragma once
// The straightforward evaluation of the processor, kept in the tests as the oracle the
// optimised DriveProcessor is checked against: one stage after the other for each sample, one
// channel at a time.
//
// What is independent of the product and what is shared, on purpose:
// - Independent: the per-block parameter decoding (written from the parameter mappings, so a
//   decoding slip in the processor shows up as a difference), the per-channel crossover and
//   biquad steps, the bus clipper, the input cleaning, the output limit and the meters.
// - Shared and called visibly: the filter designs, the building blocks (one-pole smoother,
//   envelope follower, DYN law), the engine stage, the dry aligner's glide and MATCH's gain law.
//   Those have tests of their own; here they are the formulas the band chain is made of.

#include "dsp/analysis/analysis_data.h"
#include "dsp/band/band_chain.h"
#include "dsp/band/band_state.h"
#include "dsp/filters/band_splitter.h"
#include "dsp/master/dry_aligner.h"
#include "dsp/master/loudness_matcher.h"
#include "dsp_test_support.h"

#include <array>

namespace vantor::test {

// The crossover's per-sample topology, each channel through its own states, with the splitter's
// designs.
void splitSample(dsp::BandSplitter& splitter, float inL, float inR, SplitSample& out) noexcept;

// One sample of band n's chain for both channels.
struct BandOutput {
    float left;
    float right;
};
BandOutput processBand(int n, dsp::BandState& band, const dsp::BandTargets& target, bool anySolo,
                       const dsp::BandCoefficients& coefficients, float xL, float xR, bool hq,
                       bool subMono, float fs) noexcept;

class ReferenceProcessor {
public:
    ReferenceProcessor() noexcept;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    void processBlock(const float* inL, const float* inR, float* outL, float* outR,
                      int sampleFrames, const float* parameters) noexcept;

    const dsp::AnalysisData& analysis() const noexcept { return analysisData; }
    double sampleRate() const noexcept { return fs; }

private:
    dsp::AnalysisData analysisData;
    double fs = 44100.0;
    dsp::BandCoefficients coefficients;
    float inGainS = 1.0f;
    float outGainS = 1.0f;
    float mixS = 1.0f;
    double clipX1L = 0.0;
    double clipX1R = 0.0;
    dsp::BandSplitter splitter;
    std::array<dsp::BandState, dsp::kBands> bands{};
    dsp::DryAligner aligner;
    dsp::LoudnessMatcher matcher;
};

} // namespace vantor::test
