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

// Every kernel's coefficients for drives of lane type L.
template <class L>
using AllCoefficients = std::tuple<
    engines::CoefficientsOf<engines::WarmTape, L>, engines::CoefficientsOf<engines::TriodeTube, L>,
    engines::CoefficientsOf<engines::HardClip, L>, engines::CoefficientsOf<engines::DiodeFuzz, L>,
    engines::CoefficientsOf<engines::Wavefold, L>, engines::CoefficientsOf<engines::Rectify, L>,
    engines::CoefficientsOf<engines::BitCrush, L>, engines::CoefficientsOf<engines::SubSlam, L>,
    engines::CoefficientsOf<engines::CreamyFilt, L>,
    engines::CoefficientsOf<engines::AcidScream, L>,
    engines::CoefficientsOf<engines::Transformer, L>,
    engines::CoefficientsOf<engines::ResoGrind, L>, engines::CoefficientsOf<engines::PhaseWarp, L>,
    engines::CoefficientsOf<engines::Chebyshev, L>,
    engines::CoefficientsOf<engines::CrossoverDistortion, L>,
    engines::CoefficientsOf<engines::CyberComb, L>>;

struct StereoEngineCache {
    int keyEngine = -1;
    float keyRate = -1.0f;
    float keyBias = std::numeric_limits<float>::quiet_NaN(); // NaN equals nothing
    float keyDrive = std::numeric_limits<float>::quiet_NaN();
    AllCoefficients<float> coefficients{};
    // Two consecutive samples with drives of their own (DYN moving the drive) share the tone:
    // their coefficients keep the tone's part for as long as it holds.
    float keyPairBias = std::numeric_limits<float>::quiet_NaN();
    AllCoefficients<Twice<float>> pairCoefficients{};

    template <class K> engines::CoefficientsOf<K>& of() noexcept {
        return std::get<engines::CoefficientsOf<K>>(coefficients);
    }
    template <class K> engines::CoefficientsOf<K, Twice<float>>& pairOf() noexcept {
        return std::get<engines::CoefficientsOf<K, Twice<float>>>(pairCoefficients);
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
