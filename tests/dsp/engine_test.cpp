// Engine and engine-stage properties: bypass at zero drive, the antiderivative midpoint branch,
// HARD CLIP's bound, BIT CRUSH hold and levels, CYBER COMB delay limits, "2x HQ" evaluation
// counts, two evaluations at once against one after the other, and boundedness of every engine
// under noise and engine changes.

#include "dsp/engines/engine_stage.h"
#include "dsp_test_support.h"
#include "model/engine_list.h"
#include "reference/engine_reference.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::Noise;

dsp::EngineContext contextFor(int engine, dsp::EngineState& state, float d, float bias,
                              float fs = 48000.0f, bool hq = false) {
    dsp::EngineContext c;
    c.engine = engine;
    c.state = &state;
    c.d = d;
    c.b = (bias - dsp::kBiasCentre) * dsp::kBiasRange;
    c.G = dsp::kDriveGainSpan * d + 1.0f;
    c.t = bias;
    c.fs = fs;
    c.fsE = hq && dsp::runsDoubleRate(engine) ? 2.0f * fs : fs;
    return c;
}

TEST(EngineStage, ZeroDrivePassesTheInputBitForBit) {
    for (int engine = 0; engine < model::kEngineCount; ++engine) {
        for (bool hq : {false, true}) {
            for (float drive : {0.0f, 0.001f}) {
                dsp::EngineState state;
                state.adaaX1 = 0.3;
                Noise noise(static_cast<std::uint32_t>(engine));
                for (int i = 0; i < 200; ++i) {
                    const float x = noise.next(1.5f);
                    ASSERT_EQ(dsp::runEngineStage(engine, state, x, drive, 0.8f, hq, 48000.0f), x)
                        << model::kEngines[static_cast<std::size_t>(engine)].name;
                    // Re-engaging starts the antiderivative from 0 and the midpoint from here.
                    ASSERT_EQ(state.adaaX1, 0.0);
                    ASSERT_EQ(state.prevIn, static_cast<double>(x));
                }
                EXPECT_EQ(state.dcX1, 0.0);
                EXPECT_EQ(state.dcY1, 0.0);
            }
        }
    }
}

TEST(TanhAdaa, EqualInputsTakeTheMidpointBranch) {
    const float biases[] = {0.0f, 0.147f, -0.2f};
    const float inputs[] = {0.0f, 0.25f, -0.8f, 3.0f};
    for (float bias : biases) {
        for (float x : inputs) {
            dsp::EngineState state;
            const float gain = 2.5f;
            dsp::TanhAdaa::process(state, x, gain, bias);
            const float y = dsp::TanhAdaa::process(state, x, gain, bias);
            const double v = static_cast<double>(x) * gain + bias;
            EXPECT_EQ(y, static_cast<float>(std::tanh(v) - std::tanh(static_cast<double>(bias))));
        }
    }
}

TEST(TanhAdaa, QuotientIsTheMeanOfTanhOverTheStep) {
    dsp::EngineState state;
    dsp::TanhAdaa::process(state, 0.1f, 1.0f, 0.0f);
    const float y = dsp::TanhAdaa::process(state, 0.9f, 1.0f, 0.0f);
    // Mean of tanh over [0.1, 0.9] by Simpson's rule on a fine grid.
    double sum = 0.0;
    const int steps = 1000;
    for (int i = 0; i <= steps; ++i) {
        const double u = 0.1 + 0.8 * i / steps;
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += w * std::tanh(u);
    }
    const double mean = sum * (0.8 / steps / 3.0) / 0.8;
    EXPECT_NEAR(y, mean, 1e-6);
}

TEST(Engines, AntiderivativeEnginesGiveTheCurveForRepeatedInputs) {
    // Repeated inputs: HARD CLIP is the clamp, WAVEFOLD the sine fold at that point.
    dsp::EngineState state;
    dsp::EngineContext clip = contextFor(model::kHardClip, state, 0.5f, 0.7f);
    dsp::evaluateEngine(clip, 0.05f);
    const float y = dsp::evaluateEngine(clip, 0.05f);
    const double beta = static_cast<double>(clip.b * 0.7f);
    const double v = (1.0 + 13.5 * 0.5) * 0.05 + beta;
    EXPECT_NEAR(y, std::min(v, 1.0) - beta, 1e-6);

    dsp::EngineState foldState;
    dsp::EngineContext fold = contextFor(model::kWavefold, foldState, 0.4f, 0.5f);
    dsp::evaluateEngine(fold, 0.3f);
    const float f = dsp::evaluateEngine(fold, 0.3f);
    const double fv = (3.0 * 0.4 + 1.0) * 0.3;
    const double k = 6.8 * 0.4 + 1.4;
    EXPECT_NEAR(f, 0.3 * std::tanh(0.8 * fv) + 0.8 * std::sin(k * fv), 1e-6);
}

TEST(Engines, HardClipSettlesAtItsBoundAndStaysWithinIt) {
    for (float bias : {0.0f, 0.5f, 1.0f}) {
        dsp::EngineState state;
        dsp::EngineContext c = contextFor(model::kHardClip, state, 1.0f, bias);
        float y = 0.0f;
        for (int i = 0; i < 10; ++i) {
            y = dsp::evaluateEngine(c, 2.0f);
        }
        const float beta = c.b * 0.7f;
        EXPECT_FLOAT_EQ(y, 1.0f - beta);
        Noise noise(11);
        for (int i = 0; i < 5000; ++i) {
            const float out = dsp::evaluateEngine(c, noise.next(4.0f));
            ASSERT_LE(std::fabs(out), 1.147f + 1e-6f);
        }
    }
}

TEST(Engines, BitCrushHoldLengthAndLevels) {
    struct Case {
        float drive;
        float fs;
        double meanHold; // host samples per held value
    };
    // At full drive 48 kHz holds about 30 samples with 4 levels per unit; just above the bypass
    // threshold nothing is held and the grid has close to 32768 levels per unit.
    const Case cases[] = {
        {1.0f, 48000.0f, 1.0 / 0.0336},
        {0.0011f, 48000.0f, 1.0},
        {1.0f, 8000.0f, 1.0 / 0.17456},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.drive);
        const float levels = std::exp2(std::max(15.0f - 13.5f * k.drive, 2.0f));
        dsp::EngineState state;
        dsp::EngineContext c = contextFor(model::kBitCrush, state, k.drive, 0.5f, k.fs);
        Noise noise(5);
        int holds = 0;
        float phase = state.crushPhase;
        const int n = 30000;
        for (int i = 0; i < n; ++i) {
            dsp::evaluateEngine(c, noise.next(0.8f));
            if (state.crushPhase < phase || state.crushPhase == 0.0f) {
                ++holds;
                const float steps = state.crushHeld * levels;
                ASSERT_NEAR(steps, std::round(steps), 1e-2f);
            }
            phase = state.crushPhase;
        }
        EXPECT_NEAR(static_cast<double>(n) / holds, k.meanHold, 0.01 * k.meanHold);
    }
    EXPECT_FLOAT_EQ(std::exp2(std::max(15.0f - 13.5f * 1.0f, 2.0f)), 4.0f);
    EXPECT_GT(std::exp2(std::max(15.0f - 13.5f * 0.0011f, 2.0f)), 32000.0f);

    // A new value is taken when the phase wraps; the output approaches it by 0.55 per sample.
    dsp::EngineState state;
    dsp::EngineContext c = contextFor(model::kBitCrush, state, 1.0f, 0.5f, 48000.0f);
    state.crushPhase = 0.99f;
    const float first = dsp::evaluateEngine(c, 0.125f);
    EXPECT_FLOAT_EQ(state.crushHeld, 0.5f);
    EXPECT_FLOAT_EQ(first, 0.9f * 0.5f * 0.55f);
}

TEST(Engines, CyberCombDelayLimits) {
    struct Case {
        float fs;
        float shortest;
        float longest;
    };
    // 0.65 ms to 4.05 ms, within 4 .. 240 samples. At 8 kHz the shortest delay is 5.2 samples,
    // so the 4-sample floor is not reached at any supported rate; at 384 kHz both ends sit at the
    // 240-sample cap (0.625 ms).
    const Case cases[] = {{8000.0f, 5.2f, 32.4f},
                          {48000.0f, 31.2f, 194.4f},
                          {384000.0f, 240.0f, 240.0f},
                          {4000.0f, 4.0f, 16.2f}};
    for (const Case& k : cases) {
        EXPECT_NEAR(dsp::cyberCombDelay(0.0f, k.fs), k.shortest, 1e-3f) << k.fs;
        EXPECT_NEAR(dsp::cyberCombDelay(1.0f, k.fs), k.longest, 1e-3f) << k.fs;
        EXPECT_NEAR(dsp::cyberCombDelay(-1.0f, k.fs), k.shortest, 1e-3f) << k.fs;
        EXPECT_NEAR(dsp::cyberCombDelay(2.0f, k.fs), k.longest, 1e-3f) << k.fs;
    }
}

TEST(Engines, CyberCombEchoArrivesAfterTheDelay) {
    // A tiny impulse keeps the envelope near 0, so the sweep is the tone alone (0 here).
    dsp::EngineState state;
    dsp::EngineContext c = contextFor(model::kCyberComb, state, 0.5f, 0.0f, 48000.0f);
    const float impulse = 1e-3f;
    dsp::evaluateEngine(c, impulse);
    int firstEcho = -1;
    for (int i = 1; i < 100 && firstEcho < 0; ++i) {
        if (dsp::evaluateEngine(c, 0.0f) != 0.0f) {
            firstEcho = i;
        }
    }
    EXPECT_EQ(firstEcho, 31);
}

TEST(EngineStage, DoubleRateEvaluatesTwiceExceptForHostRateEngines) {
    // Constant input: the midpoint equals the input, so an "2x HQ" stage sees the input twice.
    const float x = 0.4f;
    for (int engine : {model::kAcidScream, model::kResoGrind, model::kCyberComb}) {
        dsp::EngineState hq;
        dsp::EngineState plain;
        hq.prevIn = x;
        plain.prevIn = x;
        for (int i = 0; i < 50; ++i) {
            dsp::runEngineStage(engine, hq, x, 0.5f, 0.5f, true, 48000.0f);
        }
        for (int i = 0; i < (engine == model::kCyberComb ? 50 : 100); ++i) {
            dsp::runEngineStage(engine, plain, x, 0.5f, 0.5f, false, 48000.0f);
        }
        EXPECT_EQ(hq.env, plain.env) << engine;
        EXPECT_GT(hq.env, 0.0f);
    }
}

TEST(EngineStage, DcBlockerRemovesAStaticOffset) {
    dsp::EngineState state;
    float y = 1.0f;
    for (int i = 0; i < 48000; ++i) {
        // RECTIFY turns a constant into a constant: only the blocker brings it back to 0.
        y = dsp::runEngineStage(model::kRectify, state, 0.5f, 0.6f, 0.5f, false, 48000.0f);
    }
    EXPECT_LT(std::fabs(y), 1e-3f);
}

TEST(Engines, EveryEngineStaysFiniteAndBoundedUnderNoiseAndEngineChanges) {
    for (bool hq : {false, true}) {
        for (float fs : {8000.0f, 48000.0f, 384000.0f}) {
            dsp::EngineState state;
            Noise noise(42);
            for (int i = 0; i < 16 * 3000; ++i) {
                const int engine = (i / 3000 + (hq ? 5 : 0)) % model::kEngineCount;
                const float drive = 0.3f + 0.7f * std::fabs(noise.next(1.0f));
                const float y = dsp::runEngineStage(engine, state, noise.next(3.0f), drive,
                                                    std::fabs(noise.next(1.0f)), hq, fs);
                ASSERT_TRUE(std::isfinite(y)) << engine;
                // Engine outputs stay within a few units; the blocker can at most double a step.
                ASSERT_LT(std::fabs(y), 8.0f) << engine;
            }
        }
    }
}

// The processor evaluates the midpoint and the sample (or two host samples) at once; the chained
// memories must make that exactly the two evaluations one after the other, drive moving or not.
// Two host samples may also have a drive each (DYN moving it): their lane-by-lane coefficients
// must give exactly what the two drives give one after the other.
TEST(EngineStage, TwoEvaluationsAtOnceEqualOneAfterTheOther) {
    for (int engine = 0; engine < model::kEngineCount; ++engine) {
        dsp::engines::withKernel(engine, [engine](auto kernel) {
            using K = decltype(kernel);
            if constexpr (K::kTwice) {
                SCOPED_TRACE(model::kEngines[static_cast<std::size_t>(engine)].name);
                dsp::EngineState serial[2];
                dsp::EngineState joint[2];
                dsp::EngineState* serialChannels[2] = {&serial[0], &serial[1]};
                dsp::EngineState* jointChannels[2] = {&joint[0], &joint[1]};
                auto one = dsp::engines::loadLanes<dsp::FloatPair>(serialChannels, K::kTanhMemory);
                auto two = dsp::engines::loadLanes<dsp::FloatPair>(jointChannels, K::kTanhMemory);
                dsp::engines::CoefficientsOf<K> c{};
                dsp::engines::CoefficientsOf<K> later{};
                dsp::engines::CoefficientsOf<K, dsp::Twice<float>> each{};
                Noise noise(static_cast<std::uint32_t>(engine) + 40u);
                for (int i = 0; i < 6000; ++i) {
                    if (i % 500 == 0) {
                        const dsp::engines::ToneInputs tone{0.3f + 0.0001f * static_cast<float>(i),
                                                            48000.0f, 96000.0f};
                        K::setTone(c, tone);
                        K::setTone(later, tone);
                        K::setTone(each, tone);
                    }
                    // Held, stepping, then a drive per sample.
                    const float d = i < 2000 ? 0.8f : 0.3f + 0.0002f * static_cast<float>(i % 7);
                    const float dLater = i < 4000 ? d : 0.05f + 0.9f * std::fabs(noise.next(1.0f));
                    K::setDrive(c, d);
                    K::setDrive(later, dLater);
                    const dsp::FloatPair a = dsp::FloatPair::of(noise.next(1.2f), noise.next(0.4f));
                    const dsp::FloatPair b = dsp::FloatPair::of(noise.next(1.2f), noise.next(0.4f));
                    const dsp::FloatPair first = K::eval(one, c, a);
                    const dsp::FloatPair second = K::eval(one, later, b);
                    dsp::Twice<dsp::FloatPair> both;
                    if (i < 4000) {
                        both = dsp::engines::evaluateTwice<K>(two, c, {a, b});
                    } else {
                        K::setDrive(each, dsp::Twice<float>{d, dLater});
                        both = dsp::engines::evaluateTwice<K>(two, each, {a, b});
                    }
                    ASSERT_EQ(both.first.left(), first.left()) << i;
                    ASSERT_EQ(both.first.right(), first.right()) << i;
                    ASSERT_EQ(both.second.left(), second.left()) << i;
                    ASSERT_EQ(both.second.right(), second.right()) << i;
                }
                dsp::engines::storeLanes(one);
                dsp::engines::storeLanes(two);
                for (int ch = 0; ch < 2; ++ch) {
                    EXPECT_EQ(joint[ch].adaaX1, serial[ch].adaaX1);
                    EXPECT_EQ(joint[ch].svfIc1, serial[ch].svfIc1);
                    EXPECT_EQ(joint[ch].svfIc2, serial[ch].svfIc2);
                    EXPECT_EQ(joint[ch].env, serial[ch].env);
                }
            }
        });
    }
}

TEST(Engines, OutOfRangeIndexIsCyberComb) {
    dsp::EngineState a;
    dsp::EngineState b;
    dsp::EngineContext ca = contextFor(model::kCyberComb, a, 0.6f, 0.3f);
    dsp::EngineContext cb = contextFor(99, b, 0.6f, 0.3f);
    Noise noise(1);
    for (int i = 0; i < 500; ++i) {
        const float x = noise.next(1.0f);
        ASSERT_EQ(dsp::evaluateEngine(ca, x), dsp::evaluateEngine(cb, x));
    }
}

} // namespace
} // namespace vantor
