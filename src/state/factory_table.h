#pragma once
// The factory programs as a sound designer writes them: physical units (hertz, decibels, engine
// numbers), one row per program, in program order. factory_presets.h turns them into records.
//
// Constant data, initialised before any code runs; safe to read from any thread.

#include "state/factory_preset.h"

#include <array>

namespace vantor::state {

inline constexpr int kFactoryProgramCount = 72;

// Browser categories, in the order of their headings.
enum PresetCategory : int {
    kMasterAndBus = 0,
    kSubAndBass,
    kDrumsAndPerc,
    kVocalsAndSynth,
    kExtremeAndFx,
    kClubBass2027,
    kFilterAndFlux,
    kWindingGrind,
    kScarletStudio,
};

extern const std::array<PresetRow, kFactoryProgramCount> kFactoryRows;

} // namespace vantor::state
