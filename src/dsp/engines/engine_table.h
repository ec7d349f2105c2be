#pragma once
// The engine table: one row per engine with its names (engine_list.h), whether "2x HQ" runs it
// at double rate, whether the band chain gives it the band's pre-gain, and its kernel
// (engine_kernels.h). Adding an engine means one row here, one kernel and one name entry.

#include "dsp/engines/engine_kernels.h"
#include "model/engine_list.h"

#include <array>
#include <cstddef>

namespace vantor::dsp::engines {

struct EngineRow {
    const model::EngineInfo& names;
    bool doubleRate; // false: always at the host rate, also in "2x HQ"
    bool preGain;
};

inline constexpr std::array<EngineRow, model::kEngineCount> kEngineTable{{
    {model::kEngines[model::kWarmTape], true, false},
    {model::kEngines[model::kTriodeTube], true, false},
    {model::kEngines[model::kHardClip], true, false},
    {model::kEngines[model::kDiodeFuzz], true, false},
    {model::kEngines[model::kWavefold], true, true},
    {model::kEngines[model::kRectify], true, false},
    {model::kEngines[model::kBitCrush], false, false},
    {model::kEngines[model::kSubSlam], true, false},
    {model::kEngines[model::kCreamyFilt], true, false},
    {model::kEngines[model::kAcidScream], true, true},
    {model::kEngines[model::kTransformer], true, false},
    {model::kEngines[model::kResoGrind], true, true},
    {model::kEngines[model::kPhaseWarp], true, true},
    {model::kEngines[model::kChebyshev], true, true},
    {model::kEngines[model::kCrossoverEngine], true, false},
    {model::kEngines[model::kCyberComb], false, true},
}};

// The row of an engine index; an index outside 0..15 is CYBER COMB.
constexpr const EngineRow& engineRow(int engine) noexcept {
    return kEngineTable[static_cast<std::size_t>(
        engine >= 0 && engine < model::kEngineCount ? engine : model::kCyberComb)];
}

// Calls visit(Kernel{}) with the kernel of the engine; an index outside 0..15 is CYBER COMB.
template <class Visit> decltype(auto) withKernel(int engine, Visit&& visit) {
    switch (engine) {
    case model::kWarmTape:
        return visit(WarmTape{});
    case model::kTriodeTube:
        return visit(TriodeTube{});
    case model::kHardClip:
        return visit(HardClip{});
    case model::kDiodeFuzz:
        return visit(DiodeFuzz{});
    case model::kWavefold:
        return visit(Wavefold{});
    case model::kRectify:
        return visit(Rectify{});
    case model::kBitCrush:
        return visit(BitCrush{});
    case model::kSubSlam:
        return visit(SubSlam{});
    case model::kCreamyFilt:
        return visit(CreamyFilt{});
    case model::kAcidScream:
        return visit(AcidScream{});
    case model::kTransformer:
        return visit(Transformer{});
    case model::kResoGrind:
        return visit(ResoGrind{});
    case model::kPhaseWarp:
        return visit(PhaseWarp{});
    case model::kChebyshev:
        return visit(Chebyshev{});
    case model::kCrossoverEngine:
        return visit(CrossoverDistortion{});
    default:
        return visit(CyberComb{});
    }
}

} // namespace vantor::dsp::engines
