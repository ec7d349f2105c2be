#pragma once
// A small stand-in for the factory program table, so the state tests do not depend on the
// authored presets: an Init program with the documented Init values, and a 72-program table whose
// category layout matches the factory one (category 4 is split into programs 32..35 and 52..55).

#include "state/factory_preset.h"
#include "state/parameter_ids.h"
#include "state/parameter_mapping.h"

#include <array>
#include <string>
#include <vector>

namespace vantor::fake {

inline std::array<float, kParameterCount> initValues() {
    std::array<float, kParameterCount> v{};
    v[kXOver1] = xover1Normalized(140.0f);
    v[kXOver2] = xover2Normalized(950.0f);
    v[kXOver3] = xover3Normalized(4500.0f);
    v[kInGain] = 0.5f;
    v[kAllDrv] = 0.5f;
    v[kOversmp] = 1.0f;
    v[kSubMono] = 1.0f;
    v[kMatch] = 0.0f;
    v[kBusClip] = 1.0f;
    v[kMasterMix] = 1.0f;
    v[kOutput] = 0.6f;
    for (int band = 0; band < kBandCount; ++band) {
        v[bandParameter(band, kSlotTyp)] = engineValue(band == 2 ? 1 : 0);
        v[bandParameter(band, kSlotDrv)] = 0.0f;
        v[bandParameter(band, kSlotBias)] = 0.5f;
        v[bandParameter(band, kSlotDyn)] = 0.5f;
        v[bandParameter(band, kSlotMix)] = 1.0f;
        v[bandParameter(band, kSlotLvl)] = 0.6f;
        v[bandParameter(band, kSlotWid)] = band == 0 ? 0.0f : 0.5f;
        v[bandParameter(band, kSlotSolo)] = 0.0f;
        v[bandParameter(band, kSlotMute)] = 0.0f;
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

inline std::vector<FactoryPreset> fakePrograms(int count = 72) {
    std::vector<FactoryPreset> programs;
    for (int i = 0; i < count; ++i) {
        FactoryPreset p;
        p.name = "Fake " + std::to_string(i);
        p.category = fakeCategoryOf(i);
        p.values = initValues();
        p.values[kMasterMix] = static_cast<float>(i) / static_cast<float>(count);
        programs.push_back(p);
    }
    if (!programs.empty()) {
        programs.front().values = initValues();
    }
    return programs;
}

} // namespace vantor::fake
