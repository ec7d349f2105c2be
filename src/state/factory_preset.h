#pragma once
// A program of the instance's program table, and the authoring row it is built from.

#include "model/parameter_ids.h"

#include <array>
#include <string>

namespace vantor::state {

inline constexpr int kProgramNameMaxChars = 23;
inline constexpr int kCategoryCount = 9;

struct FactoryPreset {
    std::string name; // at most 23 characters; the host may rename it
    int category = 0; // 0..8
    std::string note; // engineer's note, UTF-8
    std::array<float, model::kParameterCount> values{};
};

// Factory programs are authored in physical units and converted when the table is built.
struct PresetBandRow {
    int engine;    // 0..15
    float drive;   // 0..1
    float bias;    // 0..1, 0.5 = none
    float dyn;     // 0..1, 0.5 = none
    float mix;     // 0..1
    float levelDb; // -18..+12
    float width;   // 0..1, 0.5 = unchanged
};

struct PresetRow {
    const char* name;
    int category;
    const char* note;
    float x1Hz, x2Hz, x3Hz;
    float inputDb;
    float allDrive; // -1..+1
    bool subMono;
    bool match;
    float mix; // 0..1
    float outputDb;
    std::array<PresetBandRow, 4> bands;
};

} // namespace vantor::state
