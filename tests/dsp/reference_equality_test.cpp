// The optimised DriveProcessor against the straightforward ReferenceProcessor: every factory
// program, 10 seconds at 48 kHz, "2x HQ" off and on, within 1e-6; bit for bit where the signal
// passes untouched (bypassed engines, the crossover and dry paths, the clipper below its knee).

#include "dsp/drive_processor.h"
#include "dsp_test_support.h"
#include "reference_processor.h"
#include "state/factory_presets.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vantor {
namespace {

using test::Parameters;

constexpr double kRate = 48000.0;
constexpr int kSeconds = 10;
// Ten seconds are 480000 samples, or 937.5 blocks; compare() truncates to 937 whole blocks, so the
// last 256 samples are not rendered.
constexpr int kBlock = 512;
constexpr double kTolerance = 1e-6;

// The two maxima only grow and identical only falls from true to false, so one differing sample
// anywhere in a render decides it. identical covers the audio outputs, not the analysis values.
struct Comparison {
    double maxError = 0.0;
    double maxAnalysisError = 0.0;
    bool identical = true;
};

// Noise whose level swells between -26 dBFS and full scale about once a second, so that the
// envelopes, DYN, MATCH and the bus clipper all move.
void swellingNoise(test::Noise& noise, std::size_t start, std::vector<float>& l,
                   std::vector<float>& r) {
    // Time comes from the absolute sample index, so the swell continues smoothly across block
    // borders. The level starts at 0.525, and sin(4.4 t) takes it between 0.05 and 1.0 with a
    // period of about 1.43 s. Left and right draw in turn from one generator and so get different
    // samples.
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double t = static_cast<double>(start + i) / kRate;
        const auto level = static_cast<float>(0.05 + 0.95 * (0.5 + 0.5 * std::sin(4.4 * t)));
        l[i] = noise.next(level);
        r[i] = noise.next(level);
    }
}

// Returns the largest absolute difference over the meters, effective drives, match gain and scope
// buffers, so that a single number can be held against kTolerance. With the match gain weighted by
// 1e-2, a tolerance of 1e-6 allows it to differ by 1e-4 dB.
double analysisDifference(const dsp::AnalysisData& a, const dsp::AnalysisData& b) {
    double worst = 0.0;
    const auto cmp = [&](const std::atomic<float>& x, const std::atomic<float>& y) {
        worst = std::max(worst, std::fabs(static_cast<double>(x.load()) - y.load()));
    };
    cmp(a.inMeterL, b.inMeterL);
    cmp(a.inMeterR, b.inMeterR);
    cmp(a.outMeterL, b.outMeterL);
    cmp(a.outMeterR, b.outMeterR);
    for (std::size_t n = 0; n < a.bandMeter.size(); ++n) {
        cmp(a.bandMeter[n], b.bandMeter[n]);
        cmp(a.bandEffDrive[n], b.bandEffDrive[n]);
    }
    // In dB: a relative error of the gain.
    worst = std::max(worst, 1e-2 * std::fabs(a.matchGainDb.load() - b.matchGainDb.load()));
    for (std::size_t i = 0; i < a.scopeOut.size(); ++i) {
        cmp(a.scopeIn[i], b.scopeIn[i]);
        cmp(a.scopeOut[i], b.scopeOut[i]);
    }
    // A write index is either equal or wrong, so a mismatch reports 1.0, far above the tolerance,
    // however close the scope samples are.
    if (a.scopeWriteIndex.load() != b.scopeWriteIndex.load()) {
        worst = 1.0;
    }
    return worst;
}

// Renders the same seeded noise through both processors, block by block. Each keeps its state from
// one block to the next, so a small divergence can build up and show later in the render. The
// level scales the input after the swell: 0.3 turns its 0.05 to 1.0 range into 0.015 to 0.3.
Comparison compare(const Parameters& p, std::uint32_t seed, int seconds = kSeconds,
                   float level = 1.0f) {
    auto optimised = std::make_unique<dsp::DriveProcessor>();
    auto reference = std::make_unique<test::ReferenceProcessor>();
    optimised->prepare(kRate);
    reference->prepare(kRate);
    test::Noise noise(seed);
    std::vector<float> inL(kBlock);
    std::vector<float> inR(kBlock);
    std::vector<float> aL(kBlock);
    std::vector<float> aR(kBlock);
    std::vector<float> bL(kBlock);
    std::vector<float> bR(kBlock);
    Comparison c;
    const int blocks = static_cast<int>(kRate) * seconds / kBlock;
    for (int k = 0; k < blocks; ++k) {
        swellingNoise(noise, static_cast<std::size_t>(k) * kBlock, inL, inR);
        for (int i = 0; i < kBlock; ++i) {
            inL[static_cast<std::size_t>(i)] *= level;
            inR[static_cast<std::size_t>(i)] *= level;
        }
        // Both processors read the same input buffers but write to separate outputs, so the first
        // call's result cannot reach the second.
        optimised->processBlock(inL.data(), inR.data(), aL.data(), aR.data(), kBlock, p.data());
        reference->processBlock(inL.data(), inR.data(), bL.data(), bR.data(), kBlock, p.data());
        for (int i = 0; i < kBlock; ++i) {
            const auto j = static_cast<std::size_t>(i);
            const double e = std::max(std::fabs(static_cast<double>(aL[j]) - bL[j]),
                                      std::fabs(static_cast<double>(aR[j]) - bR[j]));
            c.maxError = std::max(c.maxError, e);
            c.identical = c.identical && aL[j] == bL[j] && aR[j] == bR[j];
        }
        // Compared after each block and not just at the end, so a meter or scope value that is off
        // only for a while is caught too.
        c.maxAnalysisError = std::max(
            c.maxAnalysisError, analysisDifference(optimised->analysis(), reference->analysis()));
    }
    return c;
}

TEST(ReferenceEquality, EveryFactoryProgramInBothModes) {
    const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    ASSERT_FALSE(programs.empty());
    struct Job {
        std::size_t program;
        bool hq;
        Comparison result;
    };
    // The job list is complete before a thread starts and does not grow afterwards. Each worker
    // can therefore write its result into its own element without a lock, as no reallocation moves
    // the elements.
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        jobs.push_back({i, false, {}});
        jobs.push_back({i, true, {}});
    }
    // The renders are independent; spread them over the cores.
    std::atomic<std::size_t> next{0};
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker is needed
    // or no job would run.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. A worker leaves the
            // loop once it draws an index past the last job.
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                Parameters p{};
                const auto& values = programs[jobs[j].program].values;
                std::copy(values.begin(), values.end(), p.begin());
                // Set after the copy, so the job's mode replaces whatever the program stores for
                // it.
                p[model::kOversmp] = jobs[j].hq ? 1.0f : 0.0f;
                // The seed depends on the job index and not on the thread, so results repeat
                // whatever the scheduling. Program 3 has jobs 6 and 7 and so seeds 7 and 8.
                jobs[j].result = compare(p, static_cast<std::uint32_t>(j + 1));
            }
        });
    }
    // Joining first makes the workers' results visible here; the expectations below then run on
    // the test's own thread.
    for (std::thread& t : pool) {
        t.join();
    }
    double worst = 0.0;
    double worstAnalysis = 0.0;
    std::string worstName;
    for (const Job& job : jobs) {
        const std::string name = programs[job.program].name + (job.hq ? " 2x" : " 1x");
        EXPECT_LE(job.result.maxError, kTolerance) << name;
        EXPECT_LE(job.result.maxAnalysisError, kTolerance) << name;
        if (job.result.maxError > worst) {
            worst = job.result.maxError;
            worstName = name;
        }
        worstAnalysis = std::max(worstAnalysis, job.result.maxAnalysisError);
    }
    // The margin below the tolerance is what a change to the arithmetic may spend.
    std::printf("largest difference from the reference: output %.3g (%s), analysis %.3g\n", worst,
                worstName.c_str(), worstAnalysis);
}

TEST(ReferenceEquality, UntouchedPathsAreBitExact) {
    struct Case {
        const char* name;
        Parameters p;
    };
    Parameters negativeDyn = test::initParameters();
    Parameters mixes = test::neutralParameters();
    // DYN goes to 0.1 in each band, while the band mixes step through 0, 0.25, 0.5 and 0.75,
    // covering fully dry and three blends.
    for (int b = 0; b < model::kBandCount; ++b) {
        negativeDyn[model::bandParameter(b, model::kSlotDyn)] = 0.1f;
        mixes[model::bandParameter(b, model::kSlotMix)] = 0.25f * static_cast<float>(b);
    }
    mixes[model::kMasterMix] = 0.3f;
    Parameters soloed = test::initParameters();
    soloed[model::bandParameter(2, model::kSlotSolo)] = 1.0f;
    // Every engine with its drive at 0: the stage passes its input exactly.
    Parameters undrivenA = test::heaviestParameters(true);
    Parameters undrivenB = test::initParameters();
    const int others[model::kBandCount] = {15, 6, 4, 7};
    for (int b = 0; b < model::kBandCount; ++b) {
        undrivenA[model::bandParameter(b, model::kSlotDrv)] = 0.0f;
        // DYN can move a band's effective drive, so it goes to its midpoint along with DRV at 0.
        undrivenA[model::bandParameter(b, model::kSlotDyn)] = 0.5f;
        undrivenA[model::kMatch] = 0.0f;
        undrivenB[model::bandParameter(b, model::kSlotTyp)] = model::engineValue(others[b]);
    }
    // Init keeps the bus clipper on: at this level the sum stays below its knee.
    const Case cases[] = {{"init", test::initParameters()},
                          {"negative dyn, undriven", negativeDyn},
                          {"band mixes", mixes},
                          {"solo", soloed},
                          {"undriven filter engines", undrivenA},
                          {"undriven comb, crush, fold, slam", undrivenB}};
    for (const Case& c : cases) {
        for (bool hq : {false, true}) {
            Parameters p = c.p;
            p[model::kOversmp] = hq ? 1.0f : 0.0f;
            // Two seconds at level 0.3 are checked with ==, without a tolerance: one rounding
            // difference in either channel fails the case.
            EXPECT_TRUE(compare(p, 5, 2, 0.3f).identical) << c.name << (hq ? " 2x" : " 1x");
        }
    }
}

// The benchmark's heaviest setting is not a factory program; compare it too, with its extremes.
TEST(ReferenceEquality, HeaviestSettingAndExtremes) {
    for (bool hq : {false, true}) {
        Parameters p = test::heaviestParameters(hq);
        EXPECT_LE(compare(p, 77, 2).maxError, kTolerance) << hq;
        for (int b = 0; b < model::kBandCount; ++b) {
            p[model::bandParameter(b, model::kSlotDrv)] = 1.0f;
            // BIAS alternates by band and DYN splits the bands in halves, so the four bands cover
            // the four corners at full drive: (BIAS, DYN) is (0, 0), (1, 0), (0, 1) and (1, 1).
            p[model::bandParameter(b, model::kSlotBias)] = b % 2 == 0 ? 0.0f : 1.0f;
            p[model::bandParameter(b, model::kSlotDyn)] = b < 2 ? 0.0f : 1.0f;
        }
        // Full input gain comes on top of the extremes set above. The check stays at the tolerance
        // and not at bit equality, since driven engines may round differently in the two
        // processors.
        p[model::kInGain] = 1.0f;
        EXPECT_LE(compare(p, 78, 2).maxError, kTolerance) << hq;
    }
}

} // namespace
} // namespace vantor
