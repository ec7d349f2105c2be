#include "state/display_value.h"

#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/parameter_table.h"
#include "state/parameter_text.h"

#include <algorithm>
#include <cmath>

namespace vantor::state {

namespace {

constexpr DisplayRange kUnitRange{0.0f, 1.0f};
constexpr DisplayRange kPercentRange{0.0f, kPercentScale};
constexpr DisplayRange kSignedPercentRange{-kSignedCentre * kSignedPercentScale,
                                           kSignedCentre* kSignedPercentScale};
constexpr DisplayRange kWidthRange{0.0f, kWidthPercentScale};
constexpr DisplayRange kInGainRange{model::kGainFloorDb,
                                    model::kGainFloorDb + model::kInGainRangeDb};
constexpr DisplayRange kOutGainRange{model::kGainFloorDb,
                                     model::kGainFloorDb + model::kOutGainRangeDb};
constexpr DisplayRange kEngineRange{0.0f, static_cast<float>(model::kEngineCount - 1)};

// How far exactDisplayValue looks on either side of the mapped value. The mappings lose at most
// a few rounding steps each way; further out no display value maps back any more.
constexpr int kExactSearchSteps = 4;

DisplayRange bandRange(int slot) {
    switch (slot) {
    case model::kSlotTyp:
        return kEngineRange;
    case model::kSlotDrv:
    case model::kSlotMix:
        return kPercentRange;
    case model::kSlotBias:
    case model::kSlotDyn:
        return kSignedPercentRange;
    case model::kSlotLvl:
        return kOutGainRange;
    case model::kSlotWid:
        return kWidthRange;
    default:
        return kUnitRange;
    }
}

float bandDisplayValue(int slot, float x) {
    switch (slot) {
    case model::kSlotTyp:
        return static_cast<float>(model::engineIndex(x, model::kEngineCount));
    case model::kSlotDrv:
    case model::kSlotMix:
        return x * kPercentScale;
    case model::kSlotBias:
    case model::kSlotDyn:
        return (x - kSignedCentre) * kSignedPercentScale;
    case model::kSlotLvl:
        return model::outGainDb(x);
    case model::kSlotWid:
        return x * kWidthPercentScale;
    default:
        return model::switchOn(x) ? 1.0f : 0.0f;
    }
}

float globalDisplayValue(int id, float x) {
    switch (id) {
    case model::kXOver1:
        return model::xover1Hz(x);
    case model::kXOver2:
        return model::xover2Hz(x);
    case model::kXOver3:
        return model::xover3Hz(x);
    case model::kInGain:
        return model::inGainDb(x);
    case model::kAllDrv:
        return (x - kSignedCentre) * kSignedPercentScale;
    case model::kMasterMix:
        return x * kPercentScale;
    case model::kOutput:
        return model::outGainDb(x);
    default:
        return model::switchOn(x) ? 1.0f : 0.0f;
    }
}

} // namespace

DisplayRange displayRange(int id) {
    if (!model::isValidParameter(id)) {
        return kUnitRange;
    }
    if (model::isBandParameter(id)) {
        return bandRange(model::slotOfParameter(id));
    }
    switch (id) {
    case model::kXOver1:
        return {model::kXOver1Min, model::kXOver1Max};
    case model::kXOver2:
        return {model::kXOver2Min, model::kXOver2Max};
    case model::kXOver3:
        return {model::kXOver3Min, model::kXOver3Max};
    case model::kInGain:
        return kInGainRange;
    case model::kAllDrv:
        return kSignedPercentRange;
    case model::kMasterMix:
        return kPercentRange;
    case model::kOutput:
        return kOutGainRange;
    default:
        return kUnitRange;
    }
}

bool isLogarithmicDisplay(int id) {
    return id == model::kXOver1 || id == model::kXOver2 || id == model::kXOver3;
}

float displayValue(int id, float x) {
    if (!model::isValidParameter(id)) {
        return 0.0f;
    }
    const float clean = sanitizeParameter(x);
    if (model::isBandParameter(id)) {
        return bandDisplayValue(model::slotOfParameter(id), clean);
    }
    return globalDisplayValue(id, clean);
}

float normalizedFromDisplay(int id, float v) {
    if (!model::isValidParameter(id) || std::isnan(v)) {
        return 0.0f;
    }
    const DisplayRange range = displayRange(id);
    const float clamped = std::clamp(v, range.minimum, range.maximum);
    switch (parameterKind(id)) {
    case ParameterKind::Switch:
        return model::switchOn(clamped) ? 1.0f : 0.0f;
    case ParameterKind::Choice:
        return model::engineValue(static_cast<int>(std::lround(clamped)));
    case ParameterKind::Continuous:
        break;
    }
    // Clamped to the range first, so the crossovers' kilohertz reading of small typed numbers
    // never applies: a display value is always in hertz.
    return normalizedFromTyped(id, clamped).value_or(0.0f);
}

float exactDisplayValue(int id, float x) {
    const float mapped = displayValue(id, x);
    if (normalizedFromDisplay(id, mapped) == x) {
        return mapped;
    }
    float below = mapped;
    float above = mapped;
    for (int step = 0; step < kExactSearchSteps; ++step) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        if (normalizedFromDisplay(id, below) == x) {
            return below;
        }
        if (normalizedFromDisplay(id, above) == x) {
            return above;
        }
    }
    return mapped;
}

} // namespace vantor::state
