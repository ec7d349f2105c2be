#pragma once
// The sixteen saturation engines, in the order the band "Typ" parameter selects them.
// Every place that names an engine (parameter text, editor strip and menu, preset browser)
// reads this one table.

#include <array>
#include <string_view>

namespace vantor::model {

struct EngineInfo {
    int index;
    std::string_view name;      // "WARM TAPE": parameter display and band strip
    std::string_view menuName;  // "01 WARM TAPE": engine menu
    std::string_view shortName; // "TAPE": compact labels
};

inline constexpr int kEngineCount = 16;

inline constexpr std::array<EngineInfo, kEngineCount> kEngines{{
    {0, "WARM TAPE", "01 WARM TAPE", "TAPE"},
    {1, "TRIODE TUBE", "02 TRIODE TUBE", "TUBE"},
    {2, "HARD CLIP", "03 HARD CLIP", "CLIP"},
    {3, "DIODE FUZZ", "04 DIODE FUZZ", "DIOD"},
    {4, "WAVEFOLD", "05 WAVEFOLD", "FOLD"},
    {5, "RECTIFY", "06 RECTIFY", "RECT"},
    {6, "BIT CRUSH", "07 BIT CRUSH", "CRSH"},
    {7, "SUB SLAM", "08 SUB SLAM", "SLAM"},
    {8, "CREAMY FILT", "09 CREAMY FILTER", "CRMY"},
    {9, "ACID SCREAM", "10 ACID SCREAM", "ACID"},
    {10, "TRANSFORMER", "11 TRANSFORMER", "XFMR"},
    {11, "RESO GRIND", "12 RESO GRIND", "GRND"},
    {12, "PHASE WARP", "13 PHASE WARP", "WRP"},
    {13, "CHEBYSHEV", "14 CHEBYSHEV", "CHEB"},
    {14, "CROSSOVER", "15 CROSSOVER", "XOVR"},
    {15, "CYBER COMB", "16 CYBER COMB", "COMB"},
}};

// Engine numbers the processor and the presets refer to by name.
enum EngineId : int {
    kWarmTape = 0,
    kTriodeTube,
    kHardClip,
    kDiodeFuzz,
    kWavefold,
    kRectify,
    kBitCrush,
    kSubSlam,
    kCreamyFilt,
    kAcidScream,
    kTransformer,
    kResoGrind,
    kPhaseWarp,
    kChebyshev,
    kCrossoverEngine,
    kCyberComb,
};

// The engine menu puts a separator after this many entries.
inline constexpr int kEngineMenuFirstGroup = 8;

} // namespace vantor::model
