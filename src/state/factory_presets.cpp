#include "state/factory_presets.h"

#include "state/factory_table.h"
#include "state/parameter_mapping.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace vantor {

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
    const std::string_view name = row.name != nullptr ? row.name : "";
    preset.name = std::string(name.substr(0, kProgramNameMaxChars));
    preset.category = std::clamp(row.category, 0, kCategoryCount - 1);
    preset.note = row.note != nullptr ? row.note : "";

    auto& v = preset.values;
    // Clamped like every stored value: a logarithm ratio in float is not guaranteed to round the
    // range ends to exactly 0 and 1.
    v[kXOver1] = clampUnit(xover1Normalized(row.x1Hz));
    v[kXOver2] = clampUnit(xover2Normalized(row.x2Hz));
    v[kXOver3] = clampUnit(xover3Normalized(row.x3Hz));
    v[kInGain] = inGainNormalized(row.inputDb);
    v[kAllDrv] = clampUnit(row.allDrive * kAllDriveHalfRange + kAllDriveCentre);
    v[kOversmp] = kFactoryOversampling;
    v[kSubMono] = switchValue(row.subMono);
    v[kMatch] = switchValue(row.match);
    v[kBusClip] = kFactoryBusClip;
    v[kMasterMix] = clampUnit(row.mix);
    v[kOutput] = outGainNormalized(row.outputDb);

    for (int band = 0; band < kBandCount; ++band) {
        const PresetBandRow& b = row.bands[static_cast<std::size_t>(band)];
        v[bandParameter(band, kSlotTyp)] = engineValue(b.engine);
        v[bandParameter(band, kSlotDrv)] = clampUnit(b.drive);
        v[bandParameter(band, kSlotBias)] = clampUnit(b.bias);
        v[bandParameter(band, kSlotDyn)] = clampUnit(b.dyn);
        v[bandParameter(band, kSlotMix)] = clampUnit(b.mix);
        v[bandParameter(band, kSlotLvl)] = outGainNormalized(b.levelDb);
        v[bandParameter(band, kSlotWid)] = clampUnit(b.width);
        v[bandParameter(band, kSlotSolo)] = kSwitchOff;
        v[bandParameter(band, kSlotMute)] = kSwitchOff;
    }
    return preset;
}

std::vector<FactoryPreset> buildProgramTable() {
    std::vector<FactoryPreset> programs;
    programs.reserve(kFactoryRows.size());
    for (const PresetRow& row : kFactoryRows) {
        programs.push_back(presetFromRow(row));
    }
    return programs;
}

} // namespace vantor
