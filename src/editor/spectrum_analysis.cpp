/*
 * Turns two rings of recent samples into decibel levels at fixed frequencies. The overload taking
 * shared analysis data copies its atomics into plain arrays and passes them to the array overload,
 * which puts the samples in age order, windows them, and correlates them with a rotating cosine
 * and sine for each frequency. levelDb turns each pair of sums into a level. The window and
 * frequency list are built on first use and reused by later calls.
 */
#include "editor/spectrum_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantor::editor {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kLowestHz = 30.0;
constexpr double kFrequencySpan = 600.0; // 30 Hz * 600 = 18 kHz
// The window sums to 127.5, so a full-scale sine on a bin reads about half of one: -6 dB.
constexpr double kMagnitudeDivisor = 128.0;
// This is -80 dB, below the -72 dB display floor, so it keeps zero out of the logarithm without
// showing in the result.
constexpr double kMagnitudeFloor = 1e-4;

struct AnalysisTables {
    std::array<double, dsp::kScopeLength> window;
    std::array<float, kSpectrumPoints> frequencyHz;
};

const AnalysisTables& tables() {
    static const AnalysisTables t = [] {
        AnalysisTables built{};
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            built.window[static_cast<size_t>(m)] =
                0.5 - 0.5 * std::cos(kTwoPi * m / (dsp::kScopeLength - 1));
        }
        for (int d = 0; d < kSpectrumPoints; ++d) {
            built.frequencyHz[static_cast<size_t>(d)] = static_cast<float>(
                kLowestHz * std::pow(kFrequencySpan, d / double(kSpectrumPoints - 1)));
        }
        return built;
    }();
    return t;
}

float levelDb(double re, double im) {
    const double raw = std::sqrt(re * re + im * im) / kMagnitudeDivisor;
    // Written so that a torn, non-finite sample lands on the floor too.
    const double magnitude = raw > kMagnitudeFloor ? raw : kMagnitudeFloor;
    // A raw magnitude of 0.5 gives about -6 dB; anything above 1 would be positive and is held at
    // 0.
    return std::clamp(static_cast<float>(20.0 * std::log10(magnitude)), kSpectrumFloorDb, 0.0f);
}

} // namespace

SpectrumLevels analyseSpectrum(const std::array<float, dsp::kScopeLength>& scopeIn,
                               const std::array<float, dsp::kScopeLength>& scopeOut, int writeIndex,
                               float sampleRate) {
    const AnalysisTables& t = tables();
    // Windowed samples in age order, oldest first.
    std::array<double, dsp::kScopeLength> a;
    std::array<double, dsp::kScopeLength> b;
    // The remainder of a negative number is negative in C++, so the length is added and the
    // remainder taken again. With 256 slots, -1 becomes 255 and 300 becomes 44.
    const int start = ((writeIndex % dsp::kScopeLength) + dsp::kScopeLength) % dsp::kScopeLength;
    for (int m = 0; m < dsp::kScopeLength; ++m) {
        const size_t slot = static_cast<size_t>((start + m) % dsp::kScopeLength);
        const double hm = t.window[static_cast<size_t>(m)];
        a[static_cast<size_t>(m)] = hm * scopeIn[slot];
        b[static_cast<size_t>(m)] = hm * scopeOut[slot];
    }
    // The comparison is also false for NaN, so a zero, negative or NaN rate falls back to the
    // minimum and the division below stays valid.
    const double rate = sampleRate > kSpectrumMinRate ? sampleRate : kSpectrumMinRate;

    SpectrumLevels levels{};
    levels.frequencyHz = t.frequencyHz;
    for (int d = 0; d < kSpectrumPoints; ++d) {
        const double omega = kTwoPi * t.frequencyHz[static_cast<size_t>(d)] / rate;
        const double stepCos = std::cos(omega);
        const double stepSin = std::sin(omega);
        double c = 1.0;
        double s = 0.0;
        double reA = 0.0, imA = 0.0, reB = 0.0, imB = 0.0;
        for (int m = 0; m < dsp::kScopeLength; ++m) {
            const double xa = a[static_cast<size_t>(m)];
            const double xb = b[static_cast<size_t>(m)];
            // The sine sum keeps a positive sign where a textbook DFT has a negative one; only the
            // magnitude is used, so the result is the same.
            reA += xa * c;
            imA += xa * s;
            reB += xb * c;
            imB += xb * s;
            // Advances the angle by omega without calling cos and sin for each sample. The new
            // cosine waits in nc because the sine update still needs the old one.
            const double nc = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = nc;
        }
        levels.inputDb[static_cast<size_t>(d)] = levelDb(reA, imA);
        levels.outputDb[static_cast<size_t>(d)] = levelDb(reB, imB);
    }
    return levels;
}

SpectrumLevels analyseSpectrum(const dsp::AnalysisData& analysis, float sampleRate) {
    std::array<float, dsp::kScopeLength> in;
    std::array<float, dsp::kScopeLength> out;
    // Copying first means all frequencies are measured on the same samples, even if the rings
    // change during the analysis.
    for (size_t m = 0; m < dsp::kScopeLength; ++m) {
        in[m] = analysis.scopeIn[m].load(std::memory_order_relaxed);
        out[m] = analysis.scopeOut[m].load(std::memory_order_relaxed);
    }
    return analyseSpectrum(in, out, analysis.scopeWriteIndex.load(std::memory_order_relaxed),
                           sampleRate);
}

} // namespace vantor::editor
