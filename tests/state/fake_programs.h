#pragma once
// A small stand-in for the factory program table, so the state tests do not depend on the
// authored presets: an Init program with the documented Init values, and a 72-program table whose
// category layout matches the factory one (category 4 is split into programs 32..35 and 52..55).

#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/factory_preset.h"

#include <array>
#include <string>
#include <vector>

namespace vantor::fake {

inline std::array<float, model::kParameterCount> initValues() {
    std::array<float, model::kParameterCount> v{};
    v[model::kXOver1] = model::xover1Normalized(140.0f);
    v[model::kXOver2] = model::xover2Normalized(950.0f);
    v[model::kXOver3] = model::xover3Normalized(4500.0f);
    v[model::kInGain] = 0.5f;
    v[model::kAllDrv] = 0.5f;
    v[model::kOversmp] = 1.0f;
    v[model::kSubMono] = 1.0f;
    v[model::kMatch] = 0.0f;
    v[model::kBusClip] = 1.0f;
    v[model::kMasterMix] = 1.0f;
    v[model::kOutput] = 0.6f;
    for (int band = 0; band < model::kBandCount; ++band) {
        v[model::bandParameter(band, model::kSlotTyp)] = model::engineValue(band == 2 ? 1 : 0);
        v[model::bandParameter(band, model::kSlotDrv)] = 0.0f;
        v[model::bandParameter(band, model::kSlotBias)] = 0.5f;
        v[model::bandParameter(band, model::kSlotDyn)] = 0.5f;
        v[model::bandParameter(band, model::kSlotMix)] = 1.0f;
        v[model::bandParameter(band, model::kSlotLvl)] = 0.6f;
        v[model::bandParameter(band, model::kSlotWid)] = band == 0 ? 0.0f : 0.5f;
        v[model::bandParameter(band, model::kSlotSolo)] = 0.0f;
        v[model::bandParameter(band, model::kSlotMute)] = 0.0f;
    }
    return v;
}

inline int fakeCategoryOf(int index) {
    if (index >= 32 && index < 36) {
        return 4;
    }
    if (index >= 52 && index < 56) {
        return 4;
    }
    if (index < 32) {
        return index / 8;
    }
    if (index < 52) {
        return 5 + (index - 36) / 8;
    }
    return 7 + (index - 56) / 8;
}

inline std::vector<state::FactoryPreset> fakePrograms(int count = 72) {
    std::vector<state::FactoryPreset> programs;
    for (int i = 0; i < count; ++i) {
        state::FactoryPreset p;
        p.name = "Fake " + std::to_string(i);
        p.category = fakeCategoryOf(i);
        p.values = initValues();
        p.values[model::kMasterMix] = static_cast<float>(i) / static_cast<float>(count);
        programs.push_back(p);
    }
    if (!programs.empty()) {
        programs.front().values = initValues();
    }
    return programs;
}

} // namespace vantor::fake
