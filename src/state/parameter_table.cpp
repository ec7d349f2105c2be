/*
 * Answers what each parameter id is called, what kind of control it is and what it resets to, and
 * which values may be stored. Valid ids split into globals, which index kGlobalNames directly, and
 * band parameters, which the model's helpers break into a band and a slot. The functions share no
 * state, and those that take an id handle an invalid one themselves.
 */
#include "state/parameter_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace vantor::state {

namespace {

// The position is the parameter id, so the order must match the model's global ids. A missing
// entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, model::kFirstBandParameter> kGlobalNames{
    "XOver1",  "XOver2", "XOver3",  "InGain", "AllDrv", "Oversmp",
    "SubMono", "Match",  "BusClip", "Mix",    "Output",
};

// Indexed by slot number, so the order must follow the model's slot constants.
constexpr std::array<std::string_view, model::kBandSlotCount> kSlotSuffixes{
    "Typ", "Drv", "Bias", "Dyn", "Mix", "Lvl", "Wid", "Solo", "Mute",
};

constexpr std::string_view kUnknownName = "Param";
constexpr float kNoProgramsDefault = 0.5f;

} // namespace

std::string parameterShortName(int id) {
    if (!model::isValidParameter(id)) {
        return std::string(kUnknownName);
    }
    if (!model::isBandParameter(id)) {
        return std::string(kGlobalNames[static_cast<size_t>(id)]);
    }
    std::string name = "B";
    // Bands count from 0 in the ids and from 1 in the names.
    name += std::to_string(model::bandOfParameter(id) + 1);
    name += kSlotSuffixes[static_cast<size_t>(model::slotOfParameter(id))];
    return name;
}

ParameterKind parameterKind(int id) {
    if (!model::isValidParameter(id)) {
        return ParameterKind::Continuous;
    }
    if (model::isBandParameter(id)) {
        switch (model::slotOfParameter(id)) {
        case model::kSlotTyp:
            return ParameterKind::Choice;
        case model::kSlotSolo:
        case model::kSlotMute:
            return ParameterKind::Switch;
        default:
            return ParameterKind::Continuous;
        }
    }
    switch (id) {
    case model::kOversmp:
    case model::kSubMono:
    case model::kMatch:
    case model::kBusClip:
        return ParameterKind::Switch;
    default:
        return ParameterKind::Continuous;
    }
}

float defaultValue(const std::vector<FactoryPreset>& programs, int id) {
    if (programs.empty()) {
        return kNoProgramsDefault;
    }
    const int clamped = std::clamp(id, 0, model::kParameterCount - 1);
    return programs.front().values[static_cast<size_t>(clamped)];
}

float sanitizeParameter(float v) {
    // This test must come first: NaN fails both comparisons below and would be returned unchanged,
    // and positive infinity would become 1 instead of 0.
    if (!std::isfinite(v)) {
        return 0.0f;
    }
    if (v > 1.0f) {
        return 1.0f;
    }
    if (v < 0.0f) {
        return 0.0f;
    }
    return v;
}

} // namespace vantor::state
