#pragma once
// Four-band phase-compensated Linkwitz-Riley crossover with its dry reference.
//
// The bands are allpass-compensated so that their plain sum equals the input through
// AP(X1)*AP(X2)*AP(X3); the dry reference is exactly that cascade. An untouched band path
// therefore sums back to the dry reference and dry/wet mixing does not comb-filter.
//
// Contract: setFrequencies once per audio block (designs only when a split point or the rate
// moved), processRun per run of samples; audio thread, no allocation. clearState is part of the
// processor reset and keeps the designs.

#include "dsp/filters/lr4_section.h"
#include "dsp/filters/stereo_biquad.h"

#include <array>

namespace vantor::dsp {

inline constexpr int kSplitBandCount = 4;

// Split points after clamping and ordering; each stays at least a factor 1.25 above the one below.
struct CrossoverFrequencies {
    double x1;
    double x2;
    double x3;
    double rate;
};
CrossoverFrequencies orderCrossover(double x1, double x2, double x3, double sampleRate) noexcept;

// Where processRun writes a run of split samples.
struct SplitRun {
    std::array<float*, kSplitBandCount> bandL;
    std::array<float*, kSplitBandCount> bandR;
    float* dryL;
    float* dryR;
};

class BandSplitter {
public:
    void setFrequencies(double x1, double x2, double x3, double sampleRate) noexcept;
    // count samples, both channels in one register.
    void processRun(const float* inL, const float* inR, int count, const SplitRun& out) noexcept;
    void clearState() noexcept;
    void flushTinyStates() noexcept;

    // The designed split points (the cache); -1 before the first design.
    double designedX1() const noexcept { return lastX1; }
    double designedX2() const noexcept { return lastX2; }
    double designedX3() const noexcept { return lastX3; }
    double designedRate() const noexcept { return lastRate; }

    // Sections in the order of the signal flow, for the stereo fast path and for tests.
    LR4Section splitX2;
    LR4Section splitX1;
    LR4Section splitX3;
    StereoBiquad apHighX1;
    StereoBiquad apBand1X3;
    StereoBiquad apBand2X3;
    StereoBiquad apDryX1;
    StereoBiquad apDryX2;
    StereoBiquad apDryX3;

private:
    template <bool Checked>
    void splitRun(const float* inL, const float* inR, int count, const SplitRun& out) noexcept;

    double lastX1 = -1.0;
    double lastX2 = -1.0;
    double lastX3 = -1.0;
    double lastRate = 0.0;
};

} // namespace vantor::dsp
