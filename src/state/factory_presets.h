#pragma once
// The factory program table as the instance holds it: the authoring rows of factory_table.h
// converted to normalized parameter values.
//
// Built once at construction on the host's thread; allocates (names, notes, the vector) and is
// therefore never called from the audio path. Pure and deterministic: every build yields the same
// 72 records.

#include "state/factory_preset.h"

#include <array>
#include <string_view>
#include <vector>

namespace vantor::state {

// Browser headings, indexed by a program's category.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryNames{
    "MASTER & BUS",   "SUB & BASS",    "DRUMS & PERC",  "VOCALS & SYNTH", "EXTREME & FX",
    "2027 CLUB BASS", "FILTER & FLUX", "WINDING GRIND", "SCARLET STUDIO",
};

// The heading of a category; out-of-range indices are clamped to 0..8.
std::string_view categoryName(int category);

// One record from one authoring row: name cut to 23 characters, category clamped, physical
// values mapped and clamped to 0..1, oversampling and bus clipper on, solo and mute off.
FactoryPreset presetFromRow(const PresetRow& row);

// All factory programs, in program order.
std::vector<FactoryPreset> buildProgramTable();

} // namespace vantor::state
