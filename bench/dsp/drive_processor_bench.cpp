// processBlock at 48 kHz stereo in 512-sample blocks of white noise, for the Init program, a
// typical factory program and the heaviest setting, with "2x HQ" on and off.
// Counters: ns_per_sample (per stereo sample frame) and realtime (audio seconds per CPU second,
// one core). Run a Release build: dsp_bench --benchmark_repetitions=5.

#include "dsp/drive_processor.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/factory_presets.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using vantor::model::kParameterCount;
using Parameters = std::array<float, kParameterCount>;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kNoiseBlocks = 94; // about one second of distinct noise, then it repeats
constexpr float kNoiseAmplitude = 0.5f;
constexpr int kTypicalProgram = 36; // "37 2027 Winding Bass"

Parameters program(int index) {
    Parameters p{};
    const std::vector<vantor::state::FactoryPreset> table = vantor::state::buildProgramTable();
    const auto& values = table.at(static_cast<std::size_t>(index)).values;
    std::copy(values.begin(), values.end(), p.begin());
    return p;
}

Parameters withHq(Parameters p, bool hq) {
    p[vantor::model::kOversmp] = hq ? 1.0f : 0.0f;
    return p;
}

// Init with CREAMY FILT, ACID SCREAM, RESO GRIND and CHEBYSHEV at drive 0.8, bias 0.6, dyn 0.7,
// mix 1, level 0 dB, MATCH and bus clip on.
Parameters heaviest(bool hq) {
    Parameters p = program(0);
    const int engines[vantor::model::kBandCount] = {8, 9, 11, 13};
    for (int b = 0; b < vantor::model::kBandCount; ++b) {
        p[vantor::model::bandParameter(b, vantor::model::kSlotTyp)] =
            vantor::model::engineValue(engines[b]);
        p[vantor::model::bandParameter(b, vantor::model::kSlotDrv)] = 0.8f;
        p[vantor::model::bandParameter(b, vantor::model::kSlotBias)] = 0.6f;
        p[vantor::model::bandParameter(b, vantor::model::kSlotDyn)] = 0.7f;
        p[vantor::model::bandParameter(b, vantor::model::kSlotMix)] = 1.0f;
        p[vantor::model::bandParameter(b, vantor::model::kSlotLvl)] =
            vantor::model::outGainNormalized(0.0f);
    }
    p[vantor::model::kMatch] = 1.0f;
    p[vantor::model::kBusClip] = 1.0f;
    return withHq(p, hq);
}

std::vector<float> noise(std::uint32_t seed, std::size_t n) {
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

void runProcessor(benchmark::State& state, const Parameters& p) {
    // The processor is large (engine states with comb lines); keep it off the stack frame of the
    // benchmark loop like the plug-in instance keeps it on the heap.
    auto processor = std::make_unique<vantor::dsp::DriveProcessor>();
    processor->prepare(kRate);
    const std::size_t total = static_cast<std::size_t>(kBlock) * kNoiseBlocks;
    const std::vector<float> inL = noise(0x1234567u, total);
    const std::vector<float> inR = noise(0x89abcdeu, total);
    std::vector<float> outL(kBlock);
    std::vector<float> outR(kBlock);
    // Let the smoothers and envelopes settle, as in a running session.
    for (int i = 0; i < kNoiseBlocks; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * kBlock;
        processor->processBlock(&inL[at], &inR[at], outL.data(), outR.data(), kBlock, p.data());
    }
    int block = 0;
    for (auto _ : state) {
        const std::size_t at = static_cast<std::size_t>(block) * kBlock;
        processor->processBlock(&inL[at], &inR[at], outL.data(), outR.data(), kBlock, p.data());
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
        block = block + 1 == kNoiseBlocks ? 0 : block + 1;
    }
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["ns_per_sample"] = benchmark::Counter(
        frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
}

void initProgram(benchmark::State& state) {
    runProcessor(state, program(0));
}
void typicalProgram(benchmark::State& state) {
    runProcessor(state, withHq(program(kTypicalProgram), state.range(0) != 0));
}
void heaviestSetting(benchmark::State& state) {
    runProcessor(state, heaviest(state.range(0) != 0));
}

BENCHMARK(initProgram);
BENCHMARK(typicalProgram)->ArgName("hq")->Arg(1)->Arg(0);
BENCHMARK(heaviestSetting)->ArgName("hq")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
