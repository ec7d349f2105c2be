#pragma once
// The engine table: one row per engine with its names (engine_list.h), whether "2x HQ" runs it
// at double rate, whether the band chain gives it the band's pre-gain, and its kernel
// (engine_kernels.h). Adding an engine means one row here, one kernel and one name entry.

#include "dsp/engine_list.h"
#include "dsp/engines/engine_kernels.h"

#include <array>
#include <cstddef>

namespace vantor::engines {

struct EngineRow {
    const EngineInfo& names;
    bool doubleRate; // false: always at the host rate, also in "2x HQ"
    bool preGain;
};

inline constexpr std::array<EngineRow, kEngineCount> kEngineTable{{
    {kEngines[kWarmTape], true, false},
    {kEngines[kTriodeTube], true, false},
    {kEngines[kHardClip], true, false},
    {kEngines[kDiodeFuzz], true, false},
    {kEngines[kWavefold], true, true},
    {kEngines[kRectify], true, false},
    {kEngines[kBitCrush], false, false},
    {kEngines[kSubSlam], true, false},
    {kEngines[kCreamyFilt], true, false},
    {kEngines[kAcidScream], true, true},
    {kEngines[kTransformer], true, false},
    {kEngines[kResoGrind], true, true},
    {kEngines[kPhaseWarp], true, true},
    {kEngines[kChebyshev], true, true},
    {kEngines[kCrossoverEngine], true, false},
    {kEngines[kCyberComb], false, true},
}};

// The row of an engine index; an index outside 0..15 is CYBER COMB.
constexpr const EngineRow& engineRow(int engine) noexcept {
    return kEngineTable[static_cast<std::size_t>(
        engine >= 0 && engine < kEngineCount ? engine : kCyberComb)];
}

// Calls visit(Kernel{}) with the kernel of the engine; an index outside 0..15 is CYBER COMB.
template <class Visit> decltype(auto) withKernel(int engine, Visit&& visit) {
    switch (engine) {
    case kWarmTape:
        return visit(WarmTape{});
    case kTriodeTube:
        return visit(TriodeTube{});
    case kHardClip:
        return visit(HardClip{});
    case kDiodeFuzz:
        return visit(DiodeFuzz{});
    case kWavefold:
        return visit(Wavefold{});
    case kRectify:
        return visit(Rectify{});
    case kBitCrush:
        return visit(BitCrush{});
    case kSubSlam:
        return visit(SubSlam{});
    case kCreamyFilt:
        return visit(CreamyFilt{});
    case kAcidScream:
        return visit(AcidScream{});
    case kTransformer:
        return visit(Transformer{});
    case kResoGrind:
        return visit(ResoGrind{});
    case kPhaseWarp:
        return visit(PhaseWarp{});
    case kChebyshev:
        return visit(Chebyshev{});
    case kCrossoverEngine:
        return visit(CrossoverDistortion{});
    default:
        return visit(CyberComb{});
    }
}

} // namespace vantor::engines
