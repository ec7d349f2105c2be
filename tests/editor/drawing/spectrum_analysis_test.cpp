// The spectrum display's own analysis, as a pure function.

#include "editor/spectrum_analysis.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace vantor::editor {
namespace {

using Ring = std::array<float, dsp::kScopeLength>;

// Fills the ring from phase zero at index 0, which is oldest first when the write position is 0.
// Phase is computed in double and narrowed at the end; 1000 Hz at a rate of 8000 repeats every 8
// samples.
Ring sine(double hz, double rate, double amplitude = 1.0) {
    Ring ring{};
    for (int m = 0; m < dsp::kScopeLength; ++m) {
        ring[size_t(m)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * m / rate));
    }
    return ring;
}

TEST(SpectrumAnalysisTest, SilenceSitsOnTheFloorEverywhere) {
    const Ring silence{};
    const SpectrumLevels levels = analyseSpectrum(silence, silence, 17, 44100);
    for (int d = 0; d < kSpectrumPoints; ++d) {
        // The comparison is exact: silence has to give the floor value itself, and a write
        // position of 17 must make no difference to it.
        EXPECT_EQ(levels.inputDb[size_t(d)], -72.0f);
        EXPECT_EQ(levels.outputDb[size_t(d)], -72.0f);
    }
}

TEST(SpectrumAnalysisTest, FrequenciesRunFrom30HzTo18kHzEvenlyOnTheLogAxisAtAnyRate) {
    const Ring silence{};
    // A rate of 0 is included because the frequency axis must stay finite and unchanged even when
    // no usable rate is known.
    for (const float rate : {0.0f, 8000.0f, 44100.0f, 192000.0f}) {
        SCOPED_TRACE(rate);
        const SpectrumLevels levels = analyseSpectrum(silence, silence, 0, rate);
        EXPECT_NEAR(levels.frequencyHz.front(), 30.0f, 1e-3f);
        EXPECT_NEAR(levels.frequencyHz.back(), 18000.0f, 0.05f);
        // Equal ratios mean equal steps in the logarithm: n points from 30 to 18000 Hz lie ln(600)
        // / (n - 1) apart, about 6.397 / (n - 1).
        const double step = std::log(levels.frequencyHz[1] / levels.frequencyHz[0]);
        for (size_t d = 1; d < kSpectrumPoints; ++d) {
            EXPECT_NEAR(std::log(levels.frequencyHz[d] / levels.frequencyHz[d - 1]), step, 1e-5);
        }
    }
}

TEST(SpectrumAnalysisTest, FullScaleSineOnAnAnalysisFrequencyReadsAboutMinusSixDb) {
    const Ring silence{};
    for (const float rate : {44100.0f, 96000.0f}) {
        SCOPED_TRACE(rate);
        const size_t d = 30; // about 1.78 kHz, far from its mirror image
        // The tone's frequency is read back from the analysis, so it falls exactly on a point and
        // the expected level holds without an offset.
        const float hz = analyseSpectrum(silence, silence, 0, rate).frequencyHz[d];
        const SpectrumLevels levels = analyseSpectrum(sine(hz, rate), silence, 0, rate);
        // Window sum 127.5 over divisor 128, half the energy in the mirror bin: -6.06 dB.
        EXPECT_NEAR(levels.inputDb[d], -6.06f, 0.1f);
        // The output ring was silent, so any level here would mean that the two rings are mixed
        // up.
        EXPECT_EQ(levels.outputDb[d], -72.0f);
        // Two octaves away it has fallen well below.
        EXPECT_LT(levels.inputDb[d + 12], -40.0f);
    }
}

TEST(SpectrumAnalysisTest, RatesBelow8000AreAnalysedAs8000) {
    const Ring tone = sine(1000, 8000);
    const SpectrumLevels at8000 = analyseSpectrum(tone, tone, 0, 8000);
    // Zero and negative rates belong to the rule as much as 7999, and the levels must match
    // exactly, not just closely.
    for (const float rate : {0.0f, -5.0f, 4000.0f, 7999.0f}) {
        SCOPED_TRACE(rate);
        const SpectrumLevels levels = analyseSpectrum(tone, tone, 0, rate);
        EXPECT_EQ(levels.inputDb, at8000.inputDb);
    }
    // Guards the loop above: an analysis that ignored the rate altogether would pass it, but fails
    // here.
    const SpectrumLevels at16000 = analyseSpectrum(tone, tone, 0, 16000);
    EXPECT_NE(at16000.inputDb, at8000.inputDb);
}

TEST(SpectrumAnalysisTest, RingIsReadOldestFirstFromTheWritePosition) {
    // A tone that fades in: the window weighs its samples by age, so the order matters.
    Ring ordered = sine(3000, 44100);
    for (int m = 0; m < dsp::kScopeLength; ++m) {
        // The gain rises from 0 at the oldest sample to just under 1 at the newest.
        ordered[size_t(m)] *= static_cast<float>(m) / dsp::kScopeLength;
    }
    const SpectrumLevels reference = analyseSpectrum(ordered, ordered, 0, 44100);
    const int writeIndex = 100;
    Ring stored{};
    for (int m = 0; m < dsp::kScopeLength; ++m) {
        // Stores the oldest sample at index 100 and wraps past the end, so the newest lands at
        // index 99.
        stored[size_t((writeIndex + m) % dsp::kScopeLength)] = ordered[size_t(m)];
    }
    const SpectrumLevels rotated = analyseSpectrum(stored, stored, writeIndex, 44100);
    for (size_t d = 0; d < kSpectrumPoints; ++d) {
        EXPECT_NEAR(rotated.inputDb[d], reference.inputDb[d], 1e-3f);
    }
    // Reading the same ring from index 0 must give other levels, which shows that the match above
    // depends on the write position.
    const SpectrumLevels misread = analyseSpectrum(stored, stored, 0, 44100);
    EXPECT_NE(misread.inputDb, reference.inputDb);
}

TEST(SpectrumAnalysisTest, ReadsTheSharedRings) {
    dsp::AnalysisData analysis;
    const Ring tone = sine(2000, 48000, 0.5);
    for (size_t m = 0; m < dsp::kScopeLength; ++m) {
        // Only the output ring is filled. The input of a new AnalysisData must therefore read as
        // silence, and swapped rings would fail both comparisons.
        analysis.scopeOut[m].store(tone[m]);
    }
    analysis.scopeWriteIndex.store(0);
    const Ring silence{};
    const SpectrumLevels direct = analyseSpectrum(silence, tone, 0, 48000);
    const SpectrumLevels shared = analyseSpectrum(analysis, 48000);
    EXPECT_EQ(shared.outputDb, direct.outputDb);
    EXPECT_EQ(shared.inputDb, direct.inputDb);
}

} // namespace
} // namespace vantor::editor
