// What a host pays per sample for each shipped form of the plug-in, in one run: the LV2 bundle's
// `run` and the VST 2 module's `processReplacing`, each loaded from its built file and reached
// through its entry point only (lv2_descriptor, VSTPluginMain), as a host loads them. Both run at
// 48 kHz in 512-sample blocks of the same noise as dsp_bench, on the same programs: Init, a
// typical factory program, the heaviest factory program and the heaviest setting. The two forms
// of a case are registered next to each other, so with --benchmark_repetitions they alternate.
// Counters as in dsp_bench: ns_per_sample (per stereo frame) and realtime. Run a Release build,
// pinned: taskset -c 2 formats_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only.

#include "lv2/port_layout.h"
#include "module/module_library.h"
#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"
#include "processor_bench.h"
#include "state/display_value.h"

#include <cstdlib>
#include <filesystem>
#include <lv2/core/lv2.h>
#include <optional>
#include <string>

namespace {

using vantor::bench::kBlock;
using vantor::bench::kNoiseBlocks;
using vantor::bench::kRate;
using vantor::bench::Parameters;
namespace model = vantor::model;

// The factory program that costs the most per sample in both forms ("58 Spiral Grind Reese" at
// the time of writing): found by timing all 72 through the LV2 form.
constexpr int kHeaviestProgram = 57;

// How a case's values reach the plug-in: as a factory program the host selects (by its program
// number in VST 2; in LV2 a preset is its port values), or as 47 values the host sets.
struct Setting {
    std::optional<int> program;
    Parameters values;
};

// The crash vault and the fault log of a VST 2 instance write below the user's configuration
// folder; the benchmark gives them a scratch folder of its own, removed at exit.
class ScratchConfigFolder {
public:
    ScratchConfigFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "vantor-formats-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            path = folder;
            ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        }
    }
    ~ScratchConfigFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchConfigFolder(const ScratchConfigFolder&) = delete;
    ScratchConfigFolder& operator=(const ScratchConfigFolder&) = delete;

private:
    std::filesystem::path path;
};

// The noise both forms play, and their output buffers.
struct Signal {
    std::vector<float> inL = vantor::bench::noise(0x1234567u, kTotal);
    std::vector<float> inR = vantor::bench::noise(0x89abcdeu, kTotal);
    std::vector<float> outL = std::vector<float>(kBlock);
    std::vector<float> outR = std::vector<float>(kBlock);
    static constexpr std::size_t kTotal = static_cast<std::size_t>(kBlock) * kNoiseBlocks;
};

void runVst2(benchmark::State& state, const Setting& setting) {
    const vantor::test::PluginModule module(VANTOR_VST2_MODULE);
    vst2::AEffect* effect = module.createInstance();
    if (effect == nullptr) {
        state.SkipWithError(("the VST 2 module did not load: " + module.error()).c_str());
        return;
    }
    auto dispatch = [effect](int32_t opcode, intptr_t value, float opt) {
        return effect->dispatcher(effect, opcode, 0, value, nullptr, opt);
    };
    dispatch(vst2::effSetSampleRate, 0, static_cast<float>(kRate));
    dispatch(vst2::effSetBlockSize, kBlock, 0.0f);
    if (setting.program) {
        dispatch(vst2::effSetProgram, *setting.program, 0.0f);
    } else {
        for (int id = 0; id < model::kParameterCount; ++id) {
            effect->setParameter(effect, id, setting.values[static_cast<std::size_t>(id)]);
        }
    }
    dispatch(vst2::effMainsChanged, 1, 0.0f);
    Signal signal;
    float* outputs[2] = {signal.outL.data(), signal.outR.data()};
    vantor::bench::timeNoiseBlocks(state, [&](std::size_t at) {
        float* inputs[2] = {&signal.inL[at], &signal.inR[at]};
        effect->processReplacing(effect, inputs, outputs, kBlock);
    });
    dispatch(vst2::effMainsChanged, 0, 0.0f);
    vantor::test::closeInstance(effect);
}

void runLv2(benchmark::State& state, const Setting& setting) {
    const vantor::test::ModuleLibrary library(VANTOR_LV2_MODULE);
    const auto entry = reinterpret_cast<LV2_Descriptor_Function>(library.symbol("lv2_descriptor"));
    const LV2_Descriptor* descriptor = entry != nullptr ? entry(0) : nullptr;
    if (descriptor == nullptr) {
        state.SkipWithError(("the LV2 module did not load: " + library.error()).c_str());
        return;
    }
    // The plug-in needs no host feature to run; the URID map only serves its state.
    LV2_Handle instance = descriptor->instantiate(descriptor, kRate, "", nullptr);
    if (instance == nullptr) {
        state.SkipWithError("instantiate failed");
        return;
    }
    // A preset is its port values; the exact display value is the one a host reads from the
    // bundle's presets.ttl, and it gives the program's normalized value back bit for bit.
    std::array<float, model::kParameterCount> ports{};
    for (int id = 0; id < model::kParameterCount; ++id) {
        const auto slot = static_cast<std::size_t>(id);
        ports[slot] = vantor::state::exactDisplayValue(id, setting.values[slot]);
        descriptor->connect_port(instance, vantor::lv2::controlPortOfParameter(id), &ports[slot]);
    }
    Signal signal;
    descriptor->connect_port(instance, vantor::lv2::kAudioOutLeft, signal.outL.data());
    descriptor->connect_port(instance, vantor::lv2::kAudioOutRight, signal.outR.data());
    // activate and deactivate are optional in LV2; this plug-in has only the first.
    if (descriptor->activate != nullptr) {
        descriptor->activate(instance);
    }
    vantor::bench::timeNoiseBlocks(state, [&](std::size_t at) {
        // Hosts may move the audio buffers every cycle; reconnecting is part of their cost.
        descriptor->connect_port(instance, vantor::lv2::kAudioInLeft, &signal.inL[at]);
        descriptor->connect_port(instance, vantor::lv2::kAudioInRight, &signal.inR[at]);
        descriptor->run(instance, kBlock);
    });
    if (descriptor->deactivate != nullptr) {
        descriptor->deactivate(instance);
    }
    descriptor->cleanup(instance);
}

Setting factoryProgram(int index) {
    return {index, vantor::bench::program(index)};
}

void registerCase(const std::string& name, const Setting& setting) {
    benchmark::RegisterBenchmark(("vst2_processReplacing/" + name).c_str(),
                                 [setting](benchmark::State& state) { runVst2(state, setting); });
    benchmark::RegisterBenchmark(("lv2_run/" + name).c_str(),
                                 [setting](benchmark::State& state) { runLv2(state, setting); });
}

} // namespace

int main(int argc, char** argv) {
    const ScratchConfigFolder scratch;
    registerCase("initProgram", factoryProgram(0));
    registerCase("typicalProgram", factoryProgram(vantor::bench::kTypicalProgram));
    registerCase("heaviestProgram", factoryProgram(kHeaviestProgram));
    registerCase("heaviestSetting/hq:1", {std::nullopt, vantor::bench::heaviest(true)});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
