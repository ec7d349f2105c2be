#pragma once
// The processor as the formulas read, stage after stage for each sample, built from the
// per-channel units (BandSplitter::processSample, processBand, runEngineStage, ...). The
// optimised DriveProcessor must produce the same output.

#include "dsp/analysis_data.h"
#include "dsp/band_chain.h"
#include "dsp/band_splitter.h"
#include "dsp/band_state.h"
#include "dsp/bus_clipper.h"
#include "dsp/dry_aligner.h"
#include "dsp/loudness_matcher.h"

#include <array>

namespace vantor::test {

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
