#pragma once
// The engine stage of one band for both channels at once, over a run of samples. Produces what
// runEngineStage produces for each channel, with the two channels in the lanes of one SIMD
// register. The antiderivative, filter and drive engines get paired kernels with vectorised
// exp, ln cosh, tanh, tan and atan; their values agree with the per-channel stage to far below
// 1e-6. The other engines run the per-channel stage itself (identical results). Work that
// depends only on the drive and the bias (curve normalisations, bias offsets, fixed filter
// coefficients) is computed again only when those move.
//
// Audio thread; no allocation. The caches hold pure functions of their keys, so they never go
// stale and need no reset.

#include "dsp/band_state.h"
#include "dsp/simd_pair.h"

namespace vantor::dsp {

// ln cosh of the previous antiderivative input: the next quotient needs it again.
struct LnCoshCache {
    DoublePair key = DoublePair::all(-1.0); // ln cosh(-1) is never stored with this key
    DoublePair value = DoublePair::zero();
};

// Coefficients of the resonant filter for one cutoff pair and resonance.
struct SvfCoefficients {
    DoublePair g = DoublePair::zero();
    DoublePair a1 = DoublePair::zero();
    DoublePair a2 = DoublePair::zero();
    DoublePair a3 = DoublePair::zero();
};

// Values that depend only on the drive, the bias and the rate, per band; the fields' meaning
// depends on the engine (see the kernels).
struct StereoEngineCache {
    StereoEngineCache() noexcept;

    LnCoshCache lnCosh;
    int keyEngine = -1;
    float keyRate = -1.0f;
    float keyBias = -1.0f;
    float keyDrive = -1.0f;
    // from the bias and the rate
    float b = 0.0f;        // bias term as the engine applies it
    double tanhBias = 0.0; // the curve at that bias, subtracted so that silence stays silent
    double biasD = 0.0;
    double cutoff = 0.0; // CREAMY FILT: tan of its prewarped cutoff
    double sweepTone = 0.0;
    float wOdd = 0.0f;
    float wEven = 0.0f;
    double rate = 0.0; // evaluation rate
    // from the drive
    float gain = 0.0f;
    float norm = 0.0f;
    float outGain = 0.0f;
    float bend = 0.0f;
    float evenWeight = 0.0f;
    float oddWeight = 0.0f;
    double gainD = 0.0;
    double modLinear = 0.0;
    double modSquare = 0.0;
    double feedback = 0.0;
    double resonanceR = 0.0;
    double bandGain = 0.0;
    SvfCoefficients fixedSvf;
    // envelope-swept filters: the last sweep pair and its design
    DoublePair keySweep = DoublePair::all(-1.0);
    DoublePair sweptG = DoublePair::zero(); // prewarped tan at that sweep
    double lnSpan = 0.0;
    double lnSpanAcid;
    double lnSpanGrind;
};

struct StageRun {
    const float* xL; // stage inputs, DYN gain and pre-gain applied
    const float* xR;
    const float* drive; // effective drive per sample
    const float* bias;  // smoothed raw bias per sample
    float* yL;          // stage outputs
    float* yR;
    int count;
};

void runStereoEngineStage(int engine, BandState& band, StereoEngineCache& cache,
                          const StageRun& run, bool hq, float fs) noexcept;

} // namespace vantor::dsp
