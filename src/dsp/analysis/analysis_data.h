#pragma once
// What the processor publishes for the editor and the idle detection: meters, band meters,
// effective drives, the MATCH gain and two scope rings.
//
// Contract: written by the audio thread inside processBlock (rings per sample, the rest once at
// the end of a block), read by the editor thread and the audio callback without a lock. Every
// field is a 32-bit atomic accessed with memory_order_relaxed, so each value is seen whole,
// before or after an update. Zero at construction; the processor reset leaves it alone.

#include <array>
#include <atomic>

namespace vantor::dsp {

inline constexpr int kScopeLength = 256;
inline constexpr int kAnalysisBands = 4;

struct AnalysisData {
    std::atomic<float> inMeterL{0.0f}; // linear, after the input gain
    std::atomic<float> inMeterR{0.0f};
    std::atomic<float> outMeterL{0.0f}; // linear, final output
    std::atomic<float> outMeterR{0.0f};
    std::array<std::atomic<float>, kAnalysisBands> bandMeter{};
    std::array<std::atomic<float>, kAnalysisBands> bandEffDrive{};
    std::atomic<float> matchGainDb{0.0f};                    // 0 while MATCH is off
    std::atomic<int> scopeWriteIndex{0};                     // next write position, 0..255
    std::array<std::atomic<float>, kScopeLength> scopeIn{};  // mono raw input
    std::array<std::atomic<float>, kScopeLength> scopeOut{}; // mono final output
};

} // namespace vantor::dsp
