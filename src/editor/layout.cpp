// PLACEHOLDER: replaced by the real layout and hit tests.
#include "editor/layout.h"

namespace vantor::editor {

const std::array<KnobSpec, kKnobCount>& knobTable() {
    static const std::array<KnobSpec, kKnobCount> table{};
    return table;
}
int hitKnob(int, int) { return -1; }
int hitCrossoverHandle(int, int, float, float, float) { return -1; }
int hitCrossover(int, int, float, float, float) { return -1; }
int hitHeaderDot(int, int) { return -1; }
float frequencyAt(float) { return 20.0f; }
float xAtFrequency(float) { return kAxisLeft; }
float rawCrossoverHz(int, float) { return 20.0f; }
int bandAt(float, float, float, float) { return 0; }

} // namespace vantor::editor
