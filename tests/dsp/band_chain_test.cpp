// Band decoding and the per-sample band chain: ALL DRIVE, DYN of both signs, SUB SLAM, the
// pre-gain, solo and mute gating, SUB MONO, width, and engine changes.

#include "dsp/band/band_chain.h"
#include "dsp_test_support.h"
#include "model/engine_list.h"
#include "reference/engine_reference.h"
#include "reference_processor.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::Noise;
using test::Parameters;

constexpr float kRate = 48000.0f;

// Each value is a one-pole smoothing coefficient: the share of the remaining distance covered in
// one sample. For 8 ms at 48 kHz it is 1 - exp(-1/384), about 0.0026.
dsp::BandCoefficients coefficientsAt(double fs) {
    const auto a = [fs](double tau) {
        return static_cast<float>(1.0 - std::exp(-1.0 / (fs * tau)));
    };
    // The struct is filled by position, so the order of these time constants has to follow the
    // order of its fields.
    return {a(0.008), a(0.004), a(0.065), a(0.0025), a(0.042)};
}

TEST(BandDecoding, DriveWithAllDrive) {
    struct Case {
        float drive;
        float allDriveParameter;
        float expected;
    };
    // ALL DRIVE shifts the drive by up to 0.7 either way around its centre. The band's own drive
    // is limited to 0..1 before the shift and the sum again after it: -1.0 with 0.75 becomes 0 +
    // 0.35, whereas limiting only the sum would give 0.
    const Case cases[] = {
        {0.0f, 1.0f, 0.7f},   // ALL DRIVE lifts an undriven band
        {0.5f, 0.0f, 0.0f},   // and takes a driven band down to exactly 0
        {0.0f, 0.0f, 0.0f},   // but never below
        {0.0f, 0.5f, 0.0f},   // centre: nothing
        {0.001f, 0.5f, 0.0f}, // at the threshold counts as undriven
        {0.3f, 0.5f, 0.3f},   {0.8f, 1.0f, 1.0f}, {1.5f, 0.5f, 1.0f}, {-1.0f, 0.75f, 0.35f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(dsp::decodeBandDrive(c.drive, dsp::decodeAllDrive(c.allDriveParameter)),
                        c.expected)
            << c.drive << " " << c.allDriveParameter;
    }
    // The float comparison above tolerates a few units in the last place, so the exact zero is
    // checked separately.
    EXPECT_EQ(dsp::decodeBandDrive(0.5f, dsp::decodeAllDrive(0.0f)), 0.0f);
}

TEST(BandDecoding, TargetsAndThresholds) {
    Parameters p = test::initParameters();
    std::array<dsp::BandState, dsp::kBands> bands{};
    const auto band = [](int b, int slot) {
        return model::bandParameter(b, slot);
    };
    // The engine index is the value times 16, rounded down and capped at 15. 0.9375 is exactly
    // 15/16 and gives 15, 0.9374 gives 14.998 and so 14, and 1.0 would give 16 without the cap.
    p[band(0, model::kSlotTyp)] = 0.9375f;
    p[band(1, model::kSlotTyp)] = 0.9374f;
    p[band(2, model::kSlotTyp)] = 1.0f;
    p[band(0, model::kSlotLvl)] = 1.0f;
    p[band(1, model::kSlotLvl)] = 0.0f;
    p[band(0, model::kSlotDyn)] = 0.0f;
    p[band(1, model::kSlotDyn)] = 1.0f;
    p[band(0, model::kSlotWid)] = 1.0f;
    // Switches turn on at 0.5 inclusive, so 0.4999 is still off.
    p[band(0, model::kSlotSolo)] = 0.5f;
    p[band(1, model::kSlotSolo)] = 0.4999f;
    p[band(3, model::kSlotMute)] = 0.5f;
    p[band(3, model::kSlotDrv)] = 0.2f;
    p[band(3, model::kSlotMix)] = 0.001f;
    const dsp::DecodedBands d = dsp::decodeBands(p.data(), dsp::decodeAllDrive(0.5f), bands);
    EXPECT_EQ(d.targets[0].engine, 15);
    EXPECT_EQ(d.targets[1].engine, 14);
    EXPECT_EQ(d.targets[2].engine, 15);
    EXPECT_EQ(d.targets[3].engine, 0);
    // The level range runs from -18 dB (0.125893) to +12 dB (3.981072). The untouched band 2 shows
    // that the Init value lands on a gain of exactly 1.
    EXPECT_NEAR(d.targets[0].level, 3.981072f, 1e-5f);
    EXPECT_NEAR(d.targets[1].level, 0.125893f, 1e-6f);
    EXPECT_EQ(d.targets[2].level, 1.0f);
    EXPECT_EQ(d.targets[0].dyn, -1.0f);
    EXPECT_EQ(d.targets[1].dyn, 1.0f);
    EXPECT_EQ(d.targets[2].dyn, 0.0f);
    EXPECT_EQ(d.targets[0].width, 2.0f);
    EXPECT_TRUE(d.targets[0].solo);
    EXPECT_FALSE(d.targets[1].solo);
    EXPECT_TRUE(d.targets[3].mute);
    EXPECT_TRUE(d.anySolo);
    // Band 4 is driven but mixed out at 0.001: nothing needs the dry alignment.
    EXPECT_FALSE(d.anyActive);
    // A step just past 0.001 is enough to make the band count as active, since its drive of 0.2 is
    // already above the threshold.
    p[band(3, model::kSlotMix)] = 0.0011f;
    EXPECT_TRUE(dsp::decodeBands(p.data(), dsp::decodeAllDrive(0.5f), bands).anyActive);
}

TEST(BandDecoding, EngineChangeClearsEngineStateButNotEnvelopeOrSmoothing) {
    Parameters p = test::initParameters();
    std::array<dsp::BandState, dsp::kBands> bands{};
    // The first decode stores the Init engines as lastEngine. Without it the second decode could
    // see a change in every band and clear them all.
    dsp::decodeBands(p.data(), 0.0f, bands);
    for (dsp::BandState& b : bands) {
        // These are arbitrary nonzero markers, a different one for each field, so that a cleared
        // or mixed-up field is noticed.
        b.left.svfIc1 = 0.5;
        b.right.comb[17] = 0.25f;
        b.left.adaaX1 = 0.1;
        b.left.dcY1 = 0.2;
        b.env = 0.3f;
        b.driveS = 0.4f;
        b.slamGain = 1.2f;
        b.biasS = 0.6f;
    }
    p[model::bandParameter(2, model::kSlotTyp)] = model::engineValue(model::kCyberComb);
    dsp::decodeBands(p.data(), 0.0f, bands);
    for (int n = 0; n < dsp::kBands; ++n) {
        const dsp::BandState& b = bands[static_cast<std::size_t>(n)];
        const bool changed = n == 2;
        EXPECT_EQ(b.left.svfIc1, changed ? 0.0 : 0.5) << n;
        EXPECT_EQ(b.right.comb[17], changed ? 0.0f : 0.25f) << n;
        EXPECT_EQ(b.left.adaaX1, changed ? 0.0 : 0.1) << n;
        EXPECT_EQ(b.left.dcY1, changed ? 0.0 : 0.2) << n;
        // The envelope and the smoothed values belong to the band and not to the engine. Clearing
        // them would make drive and gain start their glides again at each engine change.
        EXPECT_EQ(b.env, 0.3f);
        EXPECT_EQ(b.driveS, 0.4f);
        EXPECT_EQ(b.slamGain, 1.2f);
        EXPECT_EQ(b.biasS, 0.6f);
        const int engines[dsp::kBands] = {model::kWarmTape, model::kWarmTape, model::kCyberComb,
                                          model::kWarmTape};
        EXPECT_EQ(b.lastEngine, engines[n]);
    }
}

// Runs one band alone for n samples of stereo noise and returns the last output.
struct BandRun {
    // The state outlives run(), so a second call continues where the first ended, while the noise
    // starts over from its seed.
    dsp::BandState state;
    dsp::BandTargets target;
    bool anySolo = false;
    bool subMono = false;
    int band = 1;
    dsp::BandCoefficients k = coefficientsAt(kRate);
    test::BandOutput run(int n, float amplitude, std::uint32_t seed = 9) {
        Noise noise(seed);
        test::BandOutput out{0.0f, 0.0f};
        for (int i = 0; i < n; ++i) {
            // Left and right are drawn in turn from one generator, so the channels differ and the
            // side signal is not zero.
            const float l = noise.next(amplitude);
            const float r = noise.next(amplitude);
            out = test::processBand(band, state, target, anySolo, k, l, r, false, subMono, kRate);
        }
        return out;
    }
};

TEST(BandChain, PositiveDynLiftsTheEffectiveDriveWithTheEnvelope) {
    BandRun quiet;
    quiet.target.engine = model::kWarmTape;
    quiet.target.drive = 0.3f;
    quiet.target.dyn = 0.8f;
    quiet.run(4800, 0.01f);
    // The copy takes over the target settings, and the state is then replaced by a fresh one. With
    // the same seed, the two runs differ only in amplitude.
    BandRun loud = quiet;
    loud.state = dsp::BandState{};
    loud.run(4800, 0.8f);
    // The lift is dyn * 0.45 * min(1, 2.5 * env). An envelope of 0.01 would give 0.3 + 0.8 * 0.025
    // * 0.45 = 0.309. The tolerance leaves room for smoothing.
    EXPECT_NEAR(quiet.state.effectiveDrive, 0.3f + 0.8f * 2.5f * quiet.state.env * 0.45f, 1e-3f);
    // Above an envelope of 0.4 the follower is saturated: drive + dyn * 0.45.
    EXPECT_GT(loud.state.env, 0.4f);
    // The full lift gives 0.3 + 0.36 = 0.66.
    EXPECT_NEAR(loud.state.effectiveDrive, 0.3f + 0.8f * 0.45f, 1e-3f);
}

TEST(BandChain, NegativeDynCompressesAboveItsThresholdOnly) {
    // k = 1: threshold 0.15, slope 0.28, make-up 1.35. Undriven bands pass the stage, so the
    // output is the gained input.
    struct Case {
        float amplitude;
        bool compressed;
    };
    for (const Case& c : {Case{0.05f, false}, Case{1.0f, true}}) {
        BandRun r;
        r.band = 0;
        r.target.engine = model::kWarmTape;
        r.target.drive = 0.0f;
        r.target.dyn = -1.0f;
        r.target.width = 1.0f;
        // 9600 samples, 200 ms at this rate, settle the envelope and the smoothed values before a
        // single sample is probed.
        r.run(9600, c.amplitude);
        Noise probe(99);
        const float l = probe.next(c.amplitude);
        const float rr = probe.next(c.amplitude);
        const test::BandOutput o =
            test::processBand(0, r.state, r.target, false, r.k, l, rr, false, false, kRate);
        // The envelope is read after the probe, because that step moves it once more and the
        // expected gain has to use the same value.
        const float env = r.state.env;
        float g = 1.0f;
        if (env > 0.15f) {
            // An envelope of 0.5 gives (0.28 * 0.35 + 0.15) / 0.5 = 0.496, times 1.35 about 0.67.
            // Just above the threshold the make-up dominates with a gain near 1.35, and the gain
            // drops below 1 only from an envelope of about 0.234.
            g = std::min(std::max(1.35f * ((0.28f * (env - 0.15f) + 0.15f) / env), 0.25f), 1.8f);
        }
        // This checks the case itself: the amplitude must have put the envelope on the intended
        // side of the threshold, or the two comparisons below would prove less than they seem to.
        EXPECT_EQ(c.compressed, g != 1.0f);
        EXPECT_NEAR(o.left, g * l, 1e-5f);
        EXPECT_NEAR(o.right, g * rr, 1e-5f);
    }
}

TEST(BandChain, SubSlamDrivesAboveItsParameterWithPositiveDyn) {
    BandRun r;
    r.band = 0;
    r.target.engine = model::kSubSlam;
    r.target.drive = 0.4f;
    r.target.dyn = 0.6f;
    r.run(9600, 0.9f);
    EXPECT_GT(r.state.effectiveDrive, 0.4f);
    // Loud input: the compressor pulls the gain below unity.
    EXPECT_LT(r.state.slamGain, 1.0f);

    BandRun idle;
    idle.target.engine = model::kSubSlam;
    idle.target.drive = 0.0f;
    idle.target.dyn = 0.6f;
    idle.run(4800, 0.9f);
    // An undriven SUB SLAM band takes the generic DYN branch: the drive follows the envelope.
    EXPECT_GT(idle.state.effectiveDrive, 0.0f);
    // The compressor gain stays at exactly 1 because an undriven band never enters the SUB SLAM
    // path.
    EXPECT_EQ(idle.state.slamGain, 1.0f);
}

TEST(BandChain, PreGainDependsOnTheBandAndIsCompensatedAfterTheStage) {
    // Y = pre-gain - 1: the stage sees (1 + Y*L) * x and its output is scaled by
    // 1 / (1 + 0.35*Y*L). Band 1 has none; SUB SLAM and the other engines never get it.
    struct Case {
        int band;
        int engine;
        float y;
    };
    const Case cases[] = {{3, model::kChebyshev, 1.35f}, {2, model::kWavefold, 1.05f},
                          {1, model::kCyberComb, 0.55f}, {0, model::kChebyshev, 0.0f},
                          {3, model::kWarmTape, 0.0f},   {3, model::kSubSlam, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        BandRun r;
        r.band = c.band;
        r.target.engine = c.engine;
        r.target.drive = 0.5f;
        // The smoothed drive starts at its target. Otherwise L would glide through the first
        // samples, and the constant factors below, computed for L = 0.5, would not fit.
        r.state.driveS = 0.5f;
        r.target.width = 1.0f;
        // A second engine state receives the same input as the band's left channel, so both
        // histories stay in step from the first sample.
        dsp::EngineState alone;
        // For CHEBYSHEV in band 3 the stage sees x * 1.675, and its output is scaled by 1 /
        // 1.23625, about 0.809.
        const float o = 1.0f + c.y * 0.5f;
        const float m = 1.0f / (1.0f + 0.35f * c.y * 0.5f);
        Noise noise(21);
        for (int i = 0; i < 300; ++i) {
            const float x = noise.next(0.5f);
            // Both channels get the same sample, so the side signal is zero and the left output
            // alone tells the result. The band has to run before the bare stage, which takes over
            // the effective drive and bias this step leaves in the state.
            const test::BandOutput out =
                test::processBand(c.band, r.state, r.target, false, r.k, x, x, false, false, kRate);
            float expected = dsp::runEngineStage(c.engine, alone, x * o, r.state.effectiveDrive,
                                                 r.state.biasS, false, kRate);
            if (c.engine != model::kSubSlam) {
                expected *= m;
            } else {
                // SUB SLAM scales its input by the compressor gain instead.
                break;
            }
            // The band mix x + (w - x) * 1 rounds once.
            ASSERT_NEAR(out.left, expected, 2e-7f);
        }
    }
}

TEST(BandChain, SoloAndMuteGateOverTheSmoothingTime) {
    struct Case {
        bool solo, mute, anySolo;
        float expected;
    };
    // A band is open when it is not muted and either nothing is soloed or it is soloed itself.
    // Mute therefore wins over solo, as the fourth row shows.
    const Case cases[] = {
        {false, false, false, 1.0f}, {false, false, true, 0.0f}, {true, false, true, 1.0f},
        {true, true, true, 0.0f},    {false, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        BandRun r;
        r.target.solo = c.solo;
        r.target.mute = c.mute;
        // The flag is set apart from the band's own solo, so the second row can stand for a solo
        // on some other band.
        r.anySolo = c.anySolo;
        r.run(1, 0.5f);
        // 8 ms smoothing: after one sample the gate has barely moved.
        EXPECT_GT(r.state.activeS, 0.99f);
        // Another 100 ms is 12.5 time constants, which leaves about 4e-6 of the distance, well
        // inside the tolerance.
        r.run(48000 / 10, 0.5f);
        EXPECT_NEAR(r.state.activeS, c.expected, 1e-4f);
    }
}

TEST(BandChain, WidthAndSubMono) {
    struct Case {
        int band;
        bool subMono;
        float width;
        float sideGain;
    };
    // The first two rows differ only in the band: SUB MONO removes the side signal of band 0 and
    // leaves band 1 alone. In the other rows the side gain equals the width.
    const Case cases[] = {
        {0, true, 1.0f, 0.0f},  {1, true, 1.0f, 1.0f},  {2, false, 0.0f, 0.0f},
        {3, false, 2.0f, 2.0f}, {0, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        BandRun r;
        r.band = c.band;
        r.subMono = c.subMono;
        r.target.width = c.width;
        // Presetting the smoothed width lets a single sample show the full effect.
        r.state.widthS = c.width;
        const float l = 0.6f;
        const float rr = -0.2f;
        const test::BandOutput o = test::processBand(c.band, r.state, r.target, false, r.k, l, rr,
                                                     false, c.subMono, kRate);
        // Here mid is 0.2 and side 0.4. Width 2 gives 1.0 and -0.6, width 0 gives 0.2 on both
        // channels.
        const float mid = (l + rr) * 0.5f;
        const float side = (l - rr) * 0.5f * c.sideGain;
        EXPECT_FLOAT_EQ(o.left, mid + side);
        EXPECT_FLOAT_EQ(o.right, mid - side);
    }
}

TEST(BandChain, UndrivenBandPassesItsInputWhateverTheMix) {
    for (float mix : {0.0f, 0.37f, 1.0f}) {
        BandRun r;
        r.target.mix = mix;
        // The smoothed mix starts at its target, so every sample is tested at the named mix and
        // not somewhere along a glide.
        r.state.mixS = mix;
        Noise noise(4);
        for (int i = 0; i < 500; ++i) {
            const float l = noise.next(1.0f);
            const float rr = noise.next(1.0f);
            const test::BandOutput o =
                test::processBand(2, r.state, r.target, false, r.k, l, rr, true, false, kRate);
            // Only the mid/side round trip rounds.
            ASSERT_NEAR(o.left, l, 2e-7f);
            ASSERT_NEAR(o.right, rr, 2e-7f);
        }
    }
}

} // namespace
} // namespace vantor
