// The audio thread's cost per block once the shield has tripped, against a normal pass-through:
// a host buffer that stays bad must not cost a fault (a trip through the kernel's signal
// delivery) per block, let alone a record. The moving bad buffer shows what such a block would
// cost: every block faults twice.

#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int32_t kFrames = 128;

float* badPointer(uintptr_t address) {
    return reinterpret_cast<float*>(address);
}

// One instance of the shipping module, its records kept out of the user's folder.
class Plugin {
public:
    Plugin() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "vantor-shield-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) != nullptr) {
            userFolder_ = folder;
            ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        }
        // Loaded only now, with the user folder in place for the instance to find.
        module_.emplace(VANTOR_SHIPPING_MODULE);
        effect_ = module_->createInstance();
        for (std::size_t channel = 0; channel < 2; ++channel) {
            in_[channel].fill(0.25f);
            inputs_[channel] = in_[channel].data();
            outputs_[channel] = out_[channel].data();
        }
    }
    ~Plugin() {
        if (effect_ != nullptr) {
            effect_->dispatcher(effect_, vst2::effClose, 0, 0, nullptr, 0.0f);
        }
        std::error_code ignored;
        std::filesystem::remove_all(userFolder_, ignored);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    bool ok() const { return effect_ != nullptr; }

    void process(float* firstInput) {
        float* inputs[2] = {firstInput, inputs_[1]};
        effect_->processReplacing(effect_, inputs, outputs_, kFrames);
    }
    float* goodInput() { return inputs_[0]; }
    // A bad input buffer trips the shield, as a host's bad buffer does.
    void trip() { process(badPointer(16)); }

private:
    std::filesystem::path userFolder_;
    std::optional<vantor::test::PluginModule> module_;
    vst2::AEffect* effect_ = nullptr;
    std::array<std::array<float, kFrames>, 2> in_{};
    std::array<std::array<float, kFrames>, 2> out_{};
    float* inputs_[2];
    float* outputs_[2];
};

template <typename Block> void run(benchmark::State& state, bool tripped, Block block) {
    Plugin plugin;
    if (!plugin.ok()) {
        state.SkipWithError("the module did not load");
        return;
    }
    if (tripped) {
        plugin.trip();
    }
    uint64_t count = 0;
    for (auto _ : state) {
        block(plugin, count++);
        benchmark::ClobberMemory();
    }
}

void processedBlock(benchmark::State& state) {
    run(state, false, [](Plugin& plugin, uint64_t) { plugin.process(plugin.goodInput()); });
}

void trippedPassThrough(benchmark::State& state) {
    run(state, true, [](Plugin& plugin, uint64_t) { plugin.process(plugin.goodInput()); });
}

void trippedBadInputKept(benchmark::State& state) {
    run(state, true, [](Plugin& plugin, uint64_t) { plugin.process(badPointer(16)); });
}

void trippedBadInputMoving(benchmark::State& state) {
    run(state, true,
        [](Plugin& plugin, uint64_t block) { plugin.process(badPointer(16 + 16 * (block % 2))); });
}

BENCHMARK(processedBlock);
BENCHMARK(trippedPassThrough);
BENCHMARK(trippedBadInputKept);
BENCHMARK(trippedBadInputMoving);

} // namespace

BENCHMARK_MAIN();
