/*
 * Turns the three crossover parameters into ordered display frequencies and formats a frequency as
 * short text.
 */
#include "editor/crossover_display.h"

#include "model/parameter_mapping.h"

#include <algorithm>
#include <cstdio>

namespace vantor::editor {

std::array<float, 3>
displayCrossovers(const std::array<float, model::kParameterCount>& parameters) {
    const float x1 = model::xover1Hz(parameters[model::kXOver1]);
    // Each limit builds on the value already raised: if x1 is 200 and x2 is 220, x2 becomes 250
    // and x3 at least 312.5.
    const float x2 =
        std::max(model::xover2Hz(parameters[model::kXOver2]), kDisplayCrossoverSpacing * x1);
    const float x3 =
        std::max(model::xover3Hz(parameters[model::kXOver3]), kDisplayCrossoverSpacing * x2);
    return {x1, x2, x3};
}

FrequencyText formatFrequency(float hz) {
    FrequencyText out{};
    // The unit is chosen before rounding, so 999.6 reads "1000Hz".
    if (hz >= 1000.0f) {
        std::snprintf(out.text, sizeof out.text, "%.2fk", static_cast<double>(hz / 1000.0f));
    } else {
        std::snprintf(out.text, sizeof out.text, "%.0fHz", static_cast<double>(hz));
    }
    return out;
}

} // namespace vantor::editor
