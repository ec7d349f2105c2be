#pragma once
// The crossover frequencies as the editor shows them: each one kept at least 1.25 times the one
// below it, so the drawn bands never collapse; and their short text ("1.00k", "120Hz").

#include "model/parameter_ids.h"

#include <array>

namespace vantor::editor {

inline constexpr float kDisplayCrossoverSpacing = 1.25f;

// X1, X2, X3 in Hz from the crossover parameters (each clamped to 0..1).
std::array<float, 3> displayCrossovers(const std::array<float, model::kParameterCount>& parameters);

struct FrequencyText {
    char text[16];
};
// "%.2fk" of kHz from 1000 Hz up, "%.0fHz" below.
FrequencyText formatFrequency(float hz);

} // namespace vantor::editor
