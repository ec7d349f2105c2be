#pragma once
// The processor benchmark cases, for any processor with prepare and processBlock: processBlock
// at 48 kHz stereo in 512-sample blocks of white noise, for the Init program, a typical factory
// program and the heaviest setting, with "2x HQ" on and off. dsp_bench runs them on the
// DriveProcessor, dsp_reference_bench on the straightforward evaluation the tests check it
// against, so that the two are timed by the same cases (scripts/bench_dsp.sh alternates them).
// Counters: ns_per_sample (per stereo sample frame) and realtime (audio seconds per CPU second,
// one core). Run a Release build.

#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/factory_presets.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor::bench {

using model::kParameterCount;
using Parameters = std::array<float, kParameterCount>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kNoiseBlocks = 94; // about one second of distinct noise, then it repeats
constexpr float kNoiseAmplitude = 0.5f;
constexpr int kTypicalProgram = 36; // "37 2027 Winding Bass"

inline Parameters program(int index) {
    Parameters p{};
    const std::vector<state::FactoryPreset> table = state::buildProgramTable();
    const auto& values = table.at(static_cast<std::size_t>(index)).values;
    std::copy(values.begin(), values.end(), p.begin());
    return p;
}

inline Parameters withHq(Parameters p, bool hq) {
    p[model::kOversmp] = hq ? 1.0f : 0.0f;
    return p;
}

// Init with CREAMY FILT, ACID SCREAM, RESO GRIND and CHEBYSHEV at drive 0.8, bias 0.6, dyn 0.7,
// mix 1, level 0 dB, MATCH and bus clip on.
inline Parameters heaviest(bool hq) {
    Parameters p = program(0);
    const int engines[model::kBandCount] = {8, 9, 11, 13};
    for (int b = 0; b < model::kBandCount; ++b) {
        p[model::bandParameter(b, model::kSlotTyp)] = model::engineValue(engines[b]);
        p[model::bandParameter(b, model::kSlotDrv)] = 0.8f;
        p[model::bandParameter(b, model::kSlotBias)] = 0.6f;
        p[model::bandParameter(b, model::kSlotDyn)] = 0.7f;
        p[model::bandParameter(b, model::kSlotMix)] = 1.0f;
        p[model::bandParameter(b, model::kSlotLvl)] = model::outGainNormalized(0.0f);
    }
    p[model::kMatch] = 1.0f;
    p[model::kBusClip] = 1.0f;
    return withHq(p, hq);
}

inline std::vector<float> noise(std::uint32_t seed, std::size_t n) {
    std::vector<float> v(n);
    std::uint32_t s = seed;
    for (float& x : v) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        x = (static_cast<float>(s >> 8) * (1.0f / 16777216.0f) * 2.0f - 1.0f) * kNoiseAmplitude;
    }
    return v;
}

// Calls block(at) with at the offset of one noise block after another: one pass over the noise
// first, so that the smoothers and envelopes settle as in a running session, then timed. Sets the
// counters.
template <typename Block> void timeNoiseBlocks(benchmark::State& state, Block&& block) {
    for (int i = 0; i < kNoiseBlocks; ++i) {
        block(static_cast<std::size_t>(i) * kBlock);
    }
    int index = 0;
    for (auto _ : state) {
        block(static_cast<std::size_t>(index) * kBlock);
        benchmark::ClobberMemory();
        index = index + 1 == kNoiseBlocks ? 0 : index + 1;
    }
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["ns_per_sample"] = benchmark::Counter(
        frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

template <typename Processor> void runProcessor(benchmark::State& state, const Parameters& p) {
    // The processor is large (engine states with comb lines); keep it off the stack frame of the
    // benchmark loop like the plug-in instance keeps it on the heap.
    auto processor = std::make_unique<Processor>();
    processor->prepare(kRate);
    const std::size_t total = static_cast<std::size_t>(kBlock) * kNoiseBlocks;
    const std::vector<float> inL = noise(0x1234567u, total);
    const std::vector<float> inR = noise(0x89abcdeu, total);
    std::vector<float> outL(kBlock);
    std::vector<float> outR(kBlock);
    timeNoiseBlocks(state, [&](std::size_t at) {
        processor->processBlock(&inL[at], &inR[at], outL.data(), outR.data(), kBlock, p.data());
        benchmark::DoNotOptimize(outL.data());
    });
}

// Registers the five cases under the names dsp_bench has always used and runs them.
template <typename Processor> int runProcessorBenchmarks(int argc, char** argv) {
    benchmark::RegisterBenchmark(
        "initProgram", [](benchmark::State& state) { runProcessor<Processor>(state, program(0)); });
    for (int hq : {1, 0}) {
        const std::string suffix = "/hq:" + std::to_string(hq);
        benchmark::RegisterBenchmark(
            ("typicalProgram" + suffix).c_str(), [hq](benchmark::State& state) {
                runProcessor<Processor>(state, withHq(program(kTypicalProgram), hq != 0));
            });
    }
    for (int hq : {1, 0}) {
        const std::string suffix = "/hq:" + std::to_string(hq);
        benchmark::RegisterBenchmark(
            ("heaviestSetting" + suffix).c_str(),
            [hq](benchmark::State& state) { runProcessor<Processor>(state, heaviest(hq != 0)); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vantor::bench
