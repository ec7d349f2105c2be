#include "editor/layout.h"

#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::editor {

namespace {

inline constexpr float kLowestHz = 20.0f;
inline constexpr float kHighestHz = 20000.0f;
inline constexpr float kAxisDecades = 3.0f; // 20 Hz to 20 kHz
inline constexpr float kHandleHitDistance = 10.0f;
inline constexpr int kCrossoverCount = 3;

// Band knob columns sit at x0 + 49, x0 + 143 and x0 + 237 of their strip; rows at 402 and 516.
inline constexpr float kBandKnobColumns[3] = {49, 143, 237};
inline constexpr float kBandKnobUpperRow = 402;
inline constexpr float kBandKnobLowerRow = 516;
inline constexpr float kMasterKnobRow = 678;

struct BandKnobRow {
    int slot;
    std::string_view label;
    int column;
    float cy;
    bool centred;
    bool accent;
};

inline constexpr BandKnobRow kBandKnobs[6] = {
    {model::kSlotDrv, "DRIVE", 0, kBandKnobUpperRow, false, true},
    {model::kSlotBias, "BIAS", 1, kBandKnobUpperRow, true, false},
    {model::kSlotDyn, "DYN", 2, kBandKnobUpperRow, true, false},
    {model::kSlotMix, "MIX", 0, kBandKnobLowerRow, false, false},
    {model::kSlotLvl, "LEVEL", 1, kBandKnobLowerRow, true, false},
    {model::kSlotWid, "WIDTH", 2, kBandKnobLowerRow, false, false},
};

inline constexpr KnobSpec kMasterKnobs[4] = {
    {model::kInGain, 172, kMasterKnobRow, kKnobRadius, "INPUT", true, false},
    {model::kAllDrv, 268, kMasterKnobRow, kKnobRadius, "ALL DRIVE", true, true},
    {model::kMasterMix, 364, kMasterKnobRow, kKnobRadius, "DRY / WET", false, false},
    {model::kOutput, 460, kMasterKnobRow, kKnobRadius, "OUTPUT", true, true},
};

constexpr std::array<KnobSpec, kKnobCount> buildKnobTable() {
    std::array<KnobSpec, kKnobCount> table{};
    int order = 0;
    for (int band = 0; band < model::kBandCount; ++band) {
        for (const BandKnobRow& row : kBandKnobs) {
            table[static_cast<size_t>(order++)] = {model::bandParameter(band, row.slot),
                                                   bandStripX(band) + kBandKnobColumns[row.column],
                                                   row.cy,
                                                   kKnobRadius,
                                                   row.label,
                                                   row.centred,
                                                   row.accent};
        }
    }
    for (const KnobSpec& knob : kMasterKnobs) {
        table[static_cast<size_t>(order++)] = knob;
    }
    return table;
}

inline constexpr std::array<KnobSpec, kKnobCount> kKnobTable = buildKnobTable();

float clampHz(float hz) {
    // NaN reads as the bottom of the axis.
    return hz > kLowestHz ? std::min(hz, kHighestHz) : kLowestHz;
}

} // namespace

const std::array<KnobSpec, kKnobCount>& knobTable() {
    return kKnobTable;
}

int hitKnob(int x, int y) {
    for (int order = 0; order < kKnobCount; ++order) {
        const KnobSpec& knob = kKnobTable[static_cast<size_t>(order)];
        const float dx = static_cast<float>(x) - knob.cx;
        const float dy = static_cast<float>(y) - knob.cy;
        const float reach = knob.radius + kKnobHitMargin;
        if (reach * reach >= dx * dx + dy * dy) {
            return order;
        }
    }
    return -1;
}

int hitCrossoverHandle(int x, int y, float xover1, float xover2, float xover3) {
    if (!kSpectrumHitRect.contains(x, y)) {
        return -1;
    }
    const float values[kCrossoverCount] = {xover1, xover2, xover3};
    for (int i = 0; i < kCrossoverCount; ++i) {
        const float handleX = xAtFrequency(rawCrossoverHz(i, values[i]));
        if (std::fabs(static_cast<float>(x) - handleX) <= kHandleHitDistance) {
            return i;
        }
    }
    return -1;
}

int hitCrossover(int x, int y, float xover1, float xover2, float xover3) {
    const int handle = hitCrossoverHandle(x, y, xover1, xover2, xover3);
    if (handle >= 0) {
        return handle;
    }
    for (int i = 0; i < kCrossoverCount; ++i) {
        if (kCrossoverReadoutRects[static_cast<size_t>(i)].contains(x, y)) {
            return i;
        }
    }
    return -1;
}

int hitHeaderDot(int x, int y) {
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (std::fabs(py - kHeaderDotY) > kHeaderDotHitY) {
        return -1;
    }
    for (int i = 0; i < kHeaderDotCount; ++i) {
        if (std::fabs(px - kHeaderDotCentres[static_cast<size_t>(i)]) <= kHeaderDotHitX) {
            return i;
        }
    }
    return -1;
}

float frequencyAt(float x) {
    const float width = std::max(kAxisWidth, 1.0f);
    const float t = std::clamp((x - kAxisLeft) / width, 0.0f, 1.0f);
    return kLowestHz * std::pow(1000.0f, t);
}

float xAtFrequency(float hz) {
    return kAxisLeft + kAxisWidth * std::log10(clampHz(hz) / kLowestHz) / kAxisDecades;
}

float rawCrossoverHz(int crossover, float value) {
    switch (crossover) {
    case 0:
        return model::xover1Hz(value);
    case 1:
        return model::xover2Hz(value);
    default:
        return model::xover3Hz(value);
    }
}

float crossoverValue(int crossover, float hz) {
    switch (crossover) {
    case 0:
        return model::xover1Normalized(hz);
    case 1:
        return model::xover2Normalized(hz);
    default:
        return model::xover3Normalized(hz);
    }
}

int bandAt(float hz, float xover1, float xover2, float xover3) {
    if (hz < rawCrossoverHz(0, xover1)) {
        return 0;
    }
    if (hz < rawCrossoverHz(1, xover2)) {
        return 1;
    }
    if (hz < rawCrossoverHz(2, xover3)) {
        return 2;
    }
    return 3;
}

} // namespace vantor::editor
