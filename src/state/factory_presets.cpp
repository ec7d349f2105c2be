/*
 * Turns the authored program rows into the normalized records that the rest of the state code
 * works on. buildProgramTable walks kFactoryRows in order and hands each row to presetFromRow,
 * which copies the texts, maps physical units through the model's functions and fills the value
 * array, so a record's index equals its row's index. Category indices are clamped both when a
 * record is made and when a heading is looked up, so neither step relies on the other.
 */
#include "state/factory_presets.h"

#include "model/parameter_mapping.h"
#include "state/factory_table.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vantor::state {

namespace {

// Every factory program runs the engines at double rate and keeps the bus clipper engaged; they
// are not authoring choices.
constexpr float kFactoryOversampling = 1.0f;
constexpr float kFactoryBusClip = 1.0f;
constexpr float kSwitchOff = 0.0f;
constexpr float kSwitchOnValue = 1.0f;
// The all-drive offset is authored as -1..+1 around the knob's centre.
constexpr float kAllDriveHalfRange = 0.5f;
constexpr float kAllDriveCentre = 0.5f;

float switchValue(bool on) {
    return on ? kSwitchOnValue : kSwitchOff;
}

} // namespace

std::string_view categoryName(int category) {
    const int clamped = std::clamp(category, 0, kCategoryCount - 1);
    return kCategoryNames[static_cast<std::size_t>(clamped)];
}

FactoryPreset presetFromRow(const PresetRow& row) {
    FactoryPreset preset;
    // A null name has to become an empty text first, because building a string_view from a null
    // pointer is undefined.
    const std::string_view name = row.name != nullptr ? row.name : "";
    // The limit counts bytes; substr returns a shorter name whole.
    preset.name = std::string(name.substr(0, kProgramNameMaxChars));
    preset.category = std::clamp(row.category, 0, kCategoryCount - 1);
    preset.note = row.note != nullptr ? row.note : "";

    // The array starts zeroed, so a parameter that gets no line in this function would load as 0
    // without any warning.
    auto& v = preset.values;
    // Clamped like every stored value: a logarithm ratio in float is not guaranteed to round the
    // range ends to exactly 0 and 1.
    v[model::kXOver1] = model::clampUnit(model::xover1Normalized(row.x1Hz));
    v[model::kXOver2] = model::clampUnit(model::xover2Normalized(row.x2Hz));
    v[model::kXOver3] = model::clampUnit(model::xover3Normalized(row.x3Hz));
    v[model::kInGain] = model::inGainNormalized(row.inputDb);
    // An authored -1 gives 0, 0 gives 0.5 and +0.5 gives 0.75.
    v[model::kAllDrv] = model::clampUnit(row.allDrive * kAllDriveHalfRange + kAllDriveCentre);
    v[model::kOversmp] = kFactoryOversampling;
    v[model::kSubMono] = switchValue(row.subMono);
    v[model::kMatch] = switchValue(row.match);
    v[model::kBusClip] = kFactoryBusClip;
    v[model::kMasterMix] = model::clampUnit(row.mix);
    v[model::kOutput] = model::outGainNormalized(row.outputDb);

    for (int band = 0; band < model::kBandCount; ++band) {
        const PresetBandRow& b = row.bands[static_cast<std::size_t>(band)];
        v[model::bandParameter(band, model::kSlotTyp)] = model::engineValue(b.engine);
        v[model::bandParameter(band, model::kSlotDrv)] = model::clampUnit(b.drive);
        v[model::bandParameter(band, model::kSlotBias)] = model::clampUnit(b.bias);
        v[model::bandParameter(band, model::kSlotDyn)] = model::clampUnit(b.dyn);
        v[model::bandParameter(band, model::kSlotMix)] = model::clampUnit(b.mix);
        v[model::bandParameter(band, model::kSlotLvl)] = model::outGainNormalized(b.levelDb);
        v[model::bandParameter(band, model::kSlotWid)] = model::clampUnit(b.width);
        // The authoring row has no column for solo or mute, so no program can load with a band
        // soloed or silenced.
        v[model::bandParameter(band, model::kSlotSolo)] = kSwitchOff;
        v[model::bandParameter(band, model::kSlotMute)] = kSwitchOff;
    }
    return preset;
}

std::vector<FactoryPreset> buildProgramTable() {
    std::vector<FactoryPreset> programs;
    // One reservation up front spares the vector from moving records while it grows.
    programs.reserve(kFactoryRows.size());
    for (const PresetRow& row : kFactoryRows) {
        programs.push_back(presetFromRow(row));
    }
    return programs;
}

} // namespace vantor::state
