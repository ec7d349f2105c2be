// Crossover properties: the four untouched bands sum to the dry reference, the dry reference is
// the allpass cascade, split points are ordered and limited, designs move only when they should.

#include "allpass_cascade.h"
#include "dsp/filters/band_splitter.h"
#include "dsp_test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vantor {
namespace {

using test::AllpassCascade;
using test::Noise;

struct SplitSetting {
    const char* name;
    double x1, x2, x3;
};

// Minimum, maximum, crossed (each split pushed against the one below) and coinciding: at 8 kHz
// every split is limited to 3680 Hz, so X2 and X3 meet.
const SplitSetting kSettings[] = {
    {"minimum", 40.0, 250.0, 1500.0},      {"maximum", 500.0, 4000.0, 14000.0},
    {"crossed low", 500.0, 250.0, 1500.0}, {"crossed high", 140.0, 4000.0, 1500.0},
    {"init", 140.0, 950.0, 4500.0},        {"coinciding at 8 kHz", 400.0, 3700.0, 8000.0},
};
// 8000 and 384000 are the ends of the accepted rate range. The lowest one also brings the limit of
// 0.46 times the rate, 3680 Hz, into play.
const double kRates[] = {8000.0, 44100.0, 48000.0, 96000.0, 384000.0};

TEST(Crossover, UntouchedBandsSumToTheDryReference) {
    for (const SplitSetting& setting : kSettings) {
        for (double rate : kRates) {
            SCOPED_TRACE(testing::Message() << setting.name << " at " << rate << " Hz");
            dsp::BandSplitter splitter;
            splitter.setFrequencies(setting.x1, setting.x2, setting.x3, rate);
            Noise noise(7);
            double worst = 0.0;
            for (int i = 0; i < 4000; ++i) {
                test::SplitSample s;
                // C++ leaves open which of the two noise calls runs first, so the channels may
                // swap values between compilers. It makes no difference, as each channel is
                // compared only with its own dry signal.
                test::crossoverSample(splitter, noise.next(0.9f), noise.next(0.9f), s);
                // The cast makes the whole sum run in double, so adding the bands brings in no
                // float rounding of its own.
                const double sumL =
                    static_cast<double>(s.bandL[0]) + s.bandL[1] + s.bandL[2] + s.bandL[3];
                const double sumR =
                    static_cast<double>(s.bandR[0]) + s.bandR[1] + s.bandR[2] + s.bandR[3];
                // Comparisons with NaN are false, so std::max could pass over a NaN and leave
                // worst small. Finiteness therefore needs its own check.
                ASSERT_TRUE(std::isfinite(sumL) && std::isfinite(sumR));
                worst = std::max({worst, std::fabs(sumL - s.dryL), std::fabs(sumR - s.dryR)});
            }
            // Five float roundings of signals of order 1.
            EXPECT_LT(worst, 1e-6);
        }
    }
}

TEST(Crossover, DryReferenceIsExactlyTheAllpassCascade) {
    for (double rate : kRates) {
        SCOPED_TRACE(rate);
        // The cascade limits each frequency but does not order them, so these have to be ordered
        // and far enough apart already. At 8 kHz both sides lower 4500 Hz to 3680 Hz.
        const double x1 = 140.0;
        const double x2 = 950.0;
        const double x3 = 4500.0;
        dsp::BandSplitter splitter;
        splitter.setFrequencies(x1, x2, x3, rate);
        AllpassCascade cascade(x1, x2, x3, rate);
        Noise noise(3);
        for (int i = 0; i < 2000; ++i) {
            const float l = noise.next(1.0f);
            const float r = noise.next(1.0f);
            test::SplitSample s;
            test::crossoverSample(splitter, l, r, s);
            // The cascade stays in double through all three sections and is rounded to float once.
            // Exact equality holds only while the splitter does its arithmetic in the same order.
            ASSERT_EQ(s.dryL, static_cast<float>(cascade.process(l, 0))) << i;
            ASSERT_EQ(s.dryR, static_cast<float>(cascade.process(r, 1))) << i;
        }
    }
}

TEST(Crossover, SplitPointsAreOrderedAndLimited) {
    struct Case {
        double x1, x2, x3, rate;
        double e1, e2, e3, eRate;
    };
    // Each split is held in its own range and then kept at least 1.25 times above the one below:
    // 500 pushes 250 up to 625, and 4000 pushes 1500 up to 5000. NaN falls to the lower limits and
    // to 44100 Hz. The 0.46 limit is not applied here, so 4500 stays at 8 kHz.
    const Case cases[] = {
        {500.0, 250.0, 1500.0, 48000.0, 500.0, 625.0, 1500.0, 48000.0},
        {140.0, 4000.0, 1500.0, 48000.0, 140.0, 4000.0, 5000.0, 48000.0},
        {10.0, 100.0, 100.0, 48000.0, 40.0, 250.0, 1500.0, 48000.0},
        {900.0, 9000.0, 90000.0, 48000.0, 500.0, 4000.0, 14000.0, 48000.0},
        {140.0, 950.0, 4500.0, 7000.0, 140.0, 950.0, 4500.0, 8000.0},
        {140.0, 950.0, 4500.0, 500000.0, 140.0, 950.0, 4500.0, 384000.0},
        {NAN, NAN, NAN, NAN, 40.0, 250.0, 1500.0, 44100.0},
    };
    for (const Case& c : cases) {
        const dsp::CrossoverFrequencies f = dsp::orderCrossover(c.x1, c.x2, c.x3, c.rate);
        EXPECT_DOUBLE_EQ(f.x1, c.e1);
        EXPECT_DOUBLE_EQ(f.x2, c.e2);
        EXPECT_DOUBLE_EQ(f.x3, c.e3);
        EXPECT_DOUBLE_EQ(f.rate, c.eRate);
    }
}

TEST(Crossover, RedesignsOnlyWhenASplitPointMovesMoreThanTolerance) {
    dsp::BandSplitter splitter;
    // -1 marks a splitter without a design, which no real frequency can match.
    EXPECT_EQ(splitter.designedX1(), -1.0);
    splitter.setFrequencies(140.0, 950.0, 4500.0, 48000.0);
    // One coefficient serves as a fingerprint of the design: it changes when the sections are
    // computed again.
    const double b0 = splitter.splitX1.lp1.b0;
    splitter.setFrequencies(140.04, 950.0, 4500.0, 48000.0);
    EXPECT_EQ(splitter.designedX1(), 140.0);
    EXPECT_EQ(splitter.splitX1.lp1.b0, b0);
    // A rate differing by 0.4 Hz is within tolerance too, and the designed rate keeps its old
    // value.
    splitter.setFrequencies(140.0, 950.0, 4500.0, 48000.4);
    EXPECT_EQ(splitter.designedRate(), 48000.0);
    splitter.setFrequencies(140.06, 950.0, 4500.0, 48000.0);
    EXPECT_EQ(splitter.designedX1(), 140.06);
    EXPECT_NE(splitter.splitX1.lp1.b0, b0);
    // All 18 sections follow, not only the moved split.
    EXPECT_EQ(splitter.apDryX1.b0, splitter.apHighX1.b0);
    // Now X3 alone moves, to show that each split point can trigger the redesign.
    splitter.setFrequencies(140.06, 950.0, 4500.06, 48000.0);
    EXPECT_EQ(splitter.designedX3(), 4500.06);
    EXPECT_EQ(splitter.apBand1X3.b1, splitter.apDryX3.b1);
}

TEST(Crossover, RedesignKeepsStatesSoTheSignalContinues) {
    const double rate = 48000.0;
    dsp::BandSplitter moved;
    dsp::BandSplitter fixed;
    moved.setFrequencies(140.0, 950.0, 4500.0, rate);
    fixed.setFrequencies(140.0, 950.0, 4500.0, rate);
    test::SplitSample a;
    test::SplitSample b;
    const auto sine = [&](int i) {
        return static_cast<float>(0.8 * std::sin(6.283185307179586 * 100.0 * i / rate));
    };
    for (int i = 0; i < 1000; ++i) {
        test::crossoverSample(moved, sine(i), sine(i), a);
        test::crossoverSample(fixed, sine(i), sine(i), b);
    }
    // A shift of 1 Hz is far above the tolerance, so the redesign surely takes place, yet it is
    // small enough for the two outputs to stay close.
    moved.setFrequencies(141.0, 951.0, 4501.0, rate);
    test::crossoverSample(moved, sine(1000), sine(1000), a);
    test::crossoverSample(fixed, sine(1000), sine(1000), b);
    // A cleared state would start the low band from 0; a carried state stays on the waveform.
    EXPECT_NEAR(a.bandL[0], b.bandL[0], 0.01f);
    // Sample 1000 lies 30 degrees into a cycle, where the input is 0.4. This check makes sure the
    // low band is well away from zero, as otherwise a cleared state could pass the comparison too.
    EXPECT_GT(std::fabs(b.bandL[0]), 0.1f);
}

TEST(Crossover, ClearStateKeepsDesignsAndSilencesTheStates) {
    dsp::BandSplitter splitter;
    splitter.setFrequencies(140.0, 950.0, 4500.0, 48000.0);
    test::SplitSample s;
    for (int i = 0; i < 100; ++i) {
        test::crossoverSample(splitter, 0.5f, -0.5f, s);
    }
    splitter.clearState();
    EXPECT_EQ(splitter.designedX2(), 950.0);
    // With zero input the output comes from the states alone, so exact zeros prove that they were
    // cleared.
    test::crossoverSample(splitter, 0.0f, 0.0f, s);
    for (int b = 0; b < dsp::kSplitBandCount; ++b) {
        EXPECT_EQ(s.bandL[static_cast<std::size_t>(b)], 0.0f);
    }
    EXPECT_EQ(s.dryL, 0.0f);
}

TEST(Crossover, CorruptedStateOutputsZeroInsteadOfNonFinite) {
    dsp::StereoBiquad section;
    section.setCoefficients(dsp::designLowPass(1000.0, 48000.0));
    // Only the left state is damaged. The right channel must still give b0 * 0.5, its first output
    // from empty states, although both are stepped as a pair.
    section.s1L = INFINITY;
    const test::StereoValue y = test::sectionStep(section, 0.5, 0.5);
    EXPECT_EQ(y.left, 0.0);
    EXPECT_EQ(y.right, section.b0 * 0.5);
}

} // namespace
} // namespace vantor
