#pragma once
// The spectrum display's analysis: 48 log-spaced frequencies from 30 Hz to 18 kHz, each measured
// on the Hann-windowed scope rings by a single DFT bin computed by recursive rotation (no FFT;
// 2 x 48 x 256 complex steps a frame). Pure, allocation-free; no smoothing between frames.

#include "dsp/analysis/analysis_data.h"

#include <array>

namespace vantor::editor {

inline constexpr int kSpectrumPoints = 48;
inline constexpr float kSpectrumFloorDb = -72.0f;
// Rates not above this are analysed as this rate.
inline constexpr float kSpectrumMinRate = 8000.0f;

struct SpectrumLevels {
    std::array<float, kSpectrumPoints> frequencyHz; // 30 * 600^(d / 47)
    std::array<float, kSpectrumPoints> inputDb;     // -72..0
    std::array<float, kSpectrumPoints> outputDb;
};

// `scopeIn`/`scopeOut` are rings of 256 samples whose oldest sample sits at `writeIndex`.
SpectrumLevels analyseSpectrum(const std::array<float, dsp::kScopeLength>& scopeIn,
                               const std::array<float, dsp::kScopeLength>& scopeOut, int writeIndex,
                               float sampleRate);

// Reads the rings once, without synchronisation (a torn read disturbs one frame), and analyses.
SpectrumLevels analyseSpectrum(const dsp::AnalysisData& analysis, float sampleRate);

} // namespace vantor::editor
