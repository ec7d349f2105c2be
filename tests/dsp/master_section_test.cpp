// The processor as a whole: neutral transparency, the half-sample dry glide, MATCH, the bus
// clipper, the output limit and ALL DRIVE at the processor level.

#include "allpass_cascade.h"
#include "dsp/drive_processor.h"
#include "dsp_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::AllpassCascade;
using test::Parameters;
using test::Stereo;

constexpr double kRate = 48000.0;

AllpassCascade cascadeFor(const Parameters& p, double rate) {
    return AllpassCascade(model::xover1Hz(p[model::kXOver1]), model::xover2Hz(p[model::kXOver2]),
                          model::xover3Hz(p[model::kXOver3]), rate);
}

Stereo allpassed(const Stereo& in, const Parameters& p, double rate) {
    AllpassCascade cascade = cascadeFor(p, rate);
    Stereo out{in.left, in.right};
    for (std::size_t i = 0; i < in.left.size(); ++i) {
        out.left[i] = static_cast<float>(cascade.process(in.left[i], 0));
        out.right[i] = static_cast<float>(cascade.process(in.right[i], 1));
    }
    return out;
}

double rms(const std::vector<float>& v, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < v.size(); ++i) {
        sum += static_cast<double>(v[i]) * v[i];
    }
    return std::sqrt(sum / static_cast<double>(v.size() - from));
}

TEST(MasterSection, NeutralOutputIsTheAllpassedInputWhateverTheMix) {
    for (double rate : {44100.0, 96000.0}) {
        for (float mix : {0.0f, 0.4f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, mix " << mix);
            Parameters p = test::neutralParameters();
            p[model::kMasterMix] = mix;
            dsp::DriveProcessor processor;
            processor.prepare(rate);
            const Stereo in = test::noiseStereo(32768, 0.7f, 1);
            const Stereo out = test::render(processor, in, p, 512);
            const Stereo expected = allpassed(in, p, rate);
            // The master mix starts at 1 after a reset; compare once it has glided to its value
            // (at 0 that takes until the smoother reaches exactly 0).
            float worst = 0.0f;
            for (std::size_t i = 30000; i < in.left.size(); ++i) {
                worst = std::max({worst, std::fabs(out.left[i] - expected.left[i]),
                                  std::fabs(out.right[i] - expected.right[i])});
            }
            // With the mix at 0 the output is the dry reference itself; otherwise the band sum,
            // equal to it up to float rounding.
            if (mix == 0.0f) {
                EXPECT_EQ(worst, 0.0f);
            } else {
                EXPECT_LT(worst, 1e-6f);
            }
        }
    }
}

TEST(MasterSection, DrivenBandGlidesTheDryPathToHalfASampleDelay) {
    Parameters p = test::neutralParameters();
    p[model::kMasterMix] = 0.0f;
    p[model::bandParameter(3, model::kSlotDrv)] = 0.5f;
    dsp::DriveProcessor processor;
    processor.prepare(kRate);
    const Stereo in = test::noiseStereo(12000, 0.5f, 2);
    const Stereo out = test::render(processor, in, p, 256);
    const Stereo dry = allpassed(in, p, kRate);
    // delay after j samples: 0.5 * (1 - 0.99^(j+1)); the output is the linear fractional delay
    // of the allpassed input, mixed with the master mix gliding from 1 to 0 (8 ms).
    for (std::size_t j : {100u, 300u, 11000u}) {
        const double delay = 0.5 * (1.0 - std::pow(0.99, static_cast<double>(j + 1)));
        const float d = dry.left[j];
        const float prev = dry.left[j - 1];
        const float expected = static_cast<float>(d + (prev - d) * delay);
        if (j > 10000) {
            EXPECT_NEAR(out.left[j], expected, 1e-6f) << j;
        }
        if (j == 100) {
            // Still under way: between no delay and the full half sample.
            EXPECT_GT(delay, 0.3);
            EXPECT_LT(delay, 0.33);
        }
    }
}

TEST(MasterSection, AllDriveAtMinimumBypassesADrivenBand) {
    Parameters neutral = test::neutralParameters();
    Parameters p = neutral;
    p[model::bandParameter(1, model::kSlotDrv)] = 0.5f;
    p[model::kAllDrv] = 0.0f;
    dsp::DriveProcessor a;
    dsp::DriveProcessor b;
    const Stereo in = test::noiseStereo(4096, 0.6f, 3);
    const Stereo outA = test::render(a, in, p, 512);
    const Stereo outB = test::render(b, in, neutral, 512);
    EXPECT_EQ(outA.left, outB.left);
    EXPECT_EQ(outA.right, outB.right);
}

TEST(MasterSection, MatchGainStaysWithinTwelveDecibels) {
    struct Case {
        float bandLevel; // band level parameter for all four bands
        float expectedDb;
    };
    // +18 dB more at the output than at the input, then 18 dB less: both beyond the range. The
    // float smoother stops a few thousandths of a decibel short of its target.
    for (const Case& c : {Case{1.0f, -12.0f}, Case{0.0f, 12.0f}}) {
        Parameters p = test::neutralParameters();
        p[model::kMatch] = 1.0f;
        p[model::kInGain] = c.bandLevel > 0.5f ? model::inGainNormalized(6.0f) : 0.5f;
        for (int b = 0; b < model::kBandCount; ++b) {
            p[model::bandParameter(b, model::kSlotLvl)] = c.bandLevel;
        }
        dsp::DriveProcessor processor;
        processor.prepare(kRate);
        const Stereo in = test::noiseStereo(48000 * 4, 0.25f, 4);
        test::render(processor, in, p, 512);
        const float db = processor.analysis().matchGainDb.load();
        EXPECT_NEAR(db, c.expectedDb, 5e-3f);
        EXPECT_LE(std::fabs(db), 12.0f + 1e-4f);
    }
}

TEST(MasterSection, MatchReturnsToUnityOnSilenceAndHoldsInTheQuietBand) {
    Parameters p = test::neutralParameters();
    p[model::kMatch] = 1.0f;
    for (int b = 0; b < model::kBandCount; ++b) {
        p[model::bandParameter(b, model::kSlotLvl)] = 0.8f; // +6 dB
    }
    const auto settle = [&](dsp::DriveProcessor& processor, float amplitude, double seconds) {
        const Stereo in =
            test::noiseStereo(static_cast<std::size_t>(kRate * seconds), amplitude, 5);
        test::render(processor, in, p, 512);
        return processor.analysis().matchGainDb.load();
    };
    dsp::DriveProcessor silent;
    silent.prepare(kRate);
    EXPECT_NEAR(settle(silent, 0.3f, 3.0), -6.0f, 0.05f);
    // Silence: once the smoothed input power has fallen below -66 dBFS (about 4 s here) the target
    // is unity and the gain glides back with 160 ms.
    EXPECT_NEAR(settle(silent, 0.0f, 8.0), 0.0f, 1e-2f);

    dsp::DriveProcessor quiet;
    quiet.prepare(kRate);
    settle(quiet, 0.3f, 3.0);
    // Noise of 0.0025 peak, roughly -60 dBFS RMS after the weighting: between the two limits
    // the gain holds where it was.
    const float held = settle(quiet, 0.0025f, 3.0);
    EXPECT_LT(held, -5.0f);
    EXPECT_NEAR(settle(quiet, 0.0025f, 2.0), held, 1e-4f);
}

TEST(MasterSection, MatchCompensatesTheInputGain) {
    Parameters p = test::neutralParameters();
    p[model::kMatch] = 1.0f;
    const Stereo in = test::noiseStereo(48000 * 3, 0.1f, 6);
    dsp::DriveProcessor plain;
    dsp::DriveProcessor raised;
    const Stereo a = test::render(plain, in, p, 512);
    p[model::kInGain] = model::inGainNormalized(6.0f);
    const Stereo b = test::render(raised, in, p, 512);
    const std::size_t tail = 48000 * 2;
    EXPECT_NEAR(20.0 * std::log10(rms(b.left, tail) / rms(a.left, tail)), 0.0, 0.05);
    EXPECT_NEAR(raised.analysis().matchGainDb.load(), -6.0f, 0.05f);
}

TEST(MasterSection, BusClipperCeilingAndTransparency) {
    Parameters p = test::neutralParameters();
    p[model::kBusClip] = 1.0f;
    dsp::DriveProcessor loud;
    const std::size_t n = 48000;
    Stereo in{std::vector<float>(n, 10.0f), std::vector<float>(n, -10.0f)};
    const Stereo out = test::render(loud, in, p, 512);
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    // The ceiling, up to the rounding of the master mix.
    EXPECT_LE(peak, 0.966f + 1e-6f);
    EXPECT_GT(out.left.back(), 0.965f);
    EXPECT_LT(out.right.back(), -0.965f);

    // Below the knee the clipper is bit-transparent.
    const Stereo quiet = test::noiseStereo(8192, 0.2f, 7);
    dsp::DriveProcessor on;
    dsp::DriveProcessor off;
    const Stereo withClip = test::render(on, quiet, p, 512);
    p[model::kBusClip] = 0.0f;
    const Stereo without = test::render(off, quiet, p, 512);
    EXPECT_EQ(withClip.left, without.left);
    EXPECT_EQ(withClip.right, without.right);
}

TEST(MasterSection, OutputLimit) {
    struct Case {
        bool clip;
        float expectedPeak;
    };
    // A clipped full-scale sum at +12 dB stays under the limit: 0.966 * 10^0.6 = 3.85.
    for (const Case& c : {Case{true, 3.845f}, Case{false, 4.0f}}) {
        Parameters p = test::neutralParameters();
        p[model::kBusClip] = c.clip ? 1.0f : 0.0f;
        p[model::kOutput] = 1.0f;
        p[model::kInGain] = 1.0f;
        dsp::DriveProcessor processor;
        const Stereo in{std::vector<float>(24000, 1.0f), std::vector<float>(24000, -1.0f)};
        const Stereo out = test::render(processor, in, p, 512);
        float peak = 0.0f;
        for (float v : out.left) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_NEAR(peak, c.expectedPeak, 0.01f);
        EXPECT_LE(peak, 4.0f);
    }
}

} // namespace
} // namespace vantor
