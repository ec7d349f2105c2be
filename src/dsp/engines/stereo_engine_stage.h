#pragma once
// The engine stage of one band for both channels at once, over a run of samples: what the
// per-channel stage produces for each channel, with the two channels in the lanes of one SIMD
// register (the same kernels, instantiated for FloatPair). The coefficients (curve offsets,
// gains, filter designs) are computed again only when the drive, the tone or the rate moved.
//
// Audio thread; no allocation. The cache holds pure functions of its keys, so it never goes
// stale and needs no reset.

#include "dsp/band/band_state.h"
#include "dsp/engines/engine_kernels.h"

#include <limits>
#include <tuple>

namespace vantor::dsp {

struct StereoEngineCache {
    int keyEngine = -1;
    float keyRate = -1.0f;
    float keyBias = std::numeric_limits<float>::quiet_NaN(); // NaN equals nothing
    float keyDrive = std::numeric_limits<float>::quiet_NaN();
    std::tuple<engines::WarmTape::Coefficients, engines::TriodeTube::Coefficients,
               engines::HardClip::Coefficients, engines::DiodeFuzz::Coefficients,
               engines::Wavefold::Coefficients, engines::Rectify::Coefficients,
               engines::BitCrush::Coefficients, engines::SubSlam::Coefficients,
               engines::CreamyFilt::Coefficients, engines::AcidScream::Coefficients,
               engines::Transformer::Coefficients, engines::ResoGrind::Coefficients,
               engines::PhaseWarp::Coefficients, engines::Chebyshev::Coefficients,
               engines::CrossoverDistortion::Coefficients, engines::CyberComb::Coefficients>
        coefficients{};

    template <class K> typename K::Coefficients& of() noexcept {
        return std::get<typename K::Coefficients>(coefficients);
    }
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
