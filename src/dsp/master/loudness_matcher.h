#pragma once
// MATCH: keeps the processed level equal to the input level. Compares the K-weighted mean square
// of the raw input with that of the band sum and steers a smoothed gain within +-12 dB.
//
// Contract: prepare on the control thread with audio stopped; process or bypass per sample on
// the audio thread. No allocation.

#include "dsp/filters/stereo_biquad.h"

namespace vantor::dsp {

inline constexpr float kMatchMinGain = 0.25118860602378845f; // -12 dB
inline constexpr float kMatchMaxGain = 3.981071710586548f;   // +12 dB

// The two-stage loudness weighting, designed directly for the rate: a high shelf near 1.7 kHz
// and a high-pass near 38 Hz.
BiquadCoefficients designKWeightingShelf(double sampleRate) noexcept;
BiquadCoefficients designKWeightingHighPass(double sampleRate) noexcept;

struct LoudnessMatcher {
    double fs = 44100.0;
    StereoBiquad inStage1;
    StereoBiquad inStage2;
    StereoBiquad outStage1;
    StereoBiquad outStage2;
    float aPower = 0.0f;
    float aGain = 0.0f;
    float powerIn = 0.0f;
    float powerOut = 0.0f;
    float gain = 1.0f;

    void prepare(double sampleRate) noexcept;
    void reset() noexcept;
    void flushTinyStates() noexcept {
        inStage1.flushTinyState();
        inStage2.flushTinyState();
        outStage1.flushTinyState();
        outStage2.flushTinyState();
        flushTiny(powerIn);
        flushTiny(powerOut);
    }

    // Powers, target and gain from one weighted sample of input (k) and output (o): the gain law.
    void step(float kL, float kR, float oL, float oR) noexcept;
    // MATCH over count samples with both channels in one register: weighs the raw input xL, xR
    // and the band sum, steps the gain law and scales the sum in place.
    void processRun(const float* xL, const float* xR, float* sumL, float* sumR, int count) noexcept;
};

} // namespace vantor::dsp
