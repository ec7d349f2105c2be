#pragma once
// The band chain: per-block decoding of the 36 band parameters and the per-sample chain of one
// band (smoothing, envelope, DYN, pre-gain, engine stage per channel, mix, width, level, gate).
// This is the per-channel formulation; DriveProcessor runs the same chain for both channels at
// once (stereo_band_chain.h). Audio thread, no allocation.

#include "dsp/band/band_state.h"
#include "dsp/blocks/dyn_law.h"

#include <array>

namespace vantor::dsp {

inline constexpr int kBands = 4;

// One-pole coefficients 1 - exp(-1 / (fs * tau)) the chain smooths with; set by prepare.
struct BandCoefficients {
    float aParam = 0.01f;        // 8 ms
    float aEnvAttack = 0.01f;    // 4 ms
    float aEnvRelease = 0.001f;  // 65 ms
    float aSlamAttack = 0.01f;   // 2.5 ms
    float aSlamRelease = 0.001f; // 42 ms
};

struct DecodedBands {
    std::array<BandTargets, kBands> targets{};
    bool anySolo = false;
    bool anyActive = false; // some band driven and mixed in: the dry path needs alignment
};

// ("AllDrv" - 0.5) * 1.4, not clamped.
float decodeAllDrive(float parameter) noexcept;
// The band drive after ALL DRIVE: a zero-drive band is lifted only by a positive offset.
float decodeBandDrive(float drive, float allDrive) noexcept;

// Decodes the four bands from the 47 parameters and resets the engine states of every band whose
// engine changed since the previous block.
DecodedBands decodeBands(const float* parameters, float allDrive,
                         std::array<BandState, kBands>& bands) noexcept;

// The DYN settings of band n for one block.
DynSettings dynSettings(int n, const BandTargets& target, const BandCoefficients& k) noexcept;

// Engines that get the band-dependent pre-gain.
bool usesPreGain(int engine) noexcept;
inline constexpr std::array<float, kBands> kPreGain{1.0f, 1.55f, 2.05f, 2.35f};

} // namespace vantor::dsp
