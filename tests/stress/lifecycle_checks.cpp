// Instances opened and closed in a row and side by side, and descriptors after effClose.

#include "signal_source.h"
#include "stereo_block.h"
#include "stress_checks.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vantor::stress {

namespace {

constexpr int kInstancesInARow = 200;
constexpr int kInstancesAtOnce = 8;
constexpr int32_t kLifecycleBlock = 64;
constexpr int kBlocksPerConcurrentInstance = 50;
// Packs the four characters into the integer form that the descriptor's uniqueID is compared with.
constexpr int kUniqueIdVtDR = vst2::fourCharCode("VtDR");
// Output buffers are filled with this value before a call that must not write. It lies far from
// silence and from the 0.5 input, so a written sample stands out.
constexpr float kUntouched = 12345.0f;
constexpr int kInGainParameter = 3;
// Concurrent instances start from programs this far apart, so they differ in every respect.
constexpr int kProgramSpacing = 9;

// The null test comes first and short-circuits, so a failed open gives false instead of a read
// through a null pointer.
bool descriptorLooksRight(const vst2::AEffect* effect) {
    return effect != nullptr && effect->magic == vst2::kEffectMagic &&
           effect->numParams == kParameterCount && effect->numPrograms == kProgramCount &&
           effect->numInputs == 2 && effect->numOutputs == 2 && effect->uniqueID == kUniqueIdVtDR &&
           effect->object != nullptr && effect->processReplacing != nullptr &&
           effect->dispatcher != nullptr;
}

// Expects a plugin already started with a block size of at least kLifecycleBlock. The noise source
// lives across the loop, so the blocks form one continuous signal, and each block adds one check
// whose detail is the problem text, empty on success.
void renderSomeBlocks(PluginHandle& plugin, StressReport& report, uint64_t seed, int blocks,
                      const char* what) {
    StereoBlock input(kLifecycleBlock);
    StereoBlock output(kLifecycleBlock);
    SignalSource noise(SignalKind::Noise, kFallbackSampleRate, seed);
    for (int b = 0; b < blocks; ++b) {
        noise.fill(input.left(), input.right(), kLifecycleBlock);
        plugin.process(input.channels(), output.channels(), kLifecycleBlock);
        const std::string problem = outputProblem(output, kLifecycleBlock, kOutputLimit);
        report.check(problem.empty(), what, problem);
    }
}

void openAndCloseInARow(PluginModule& module, StressReport& report) {
    for (int i = 0; i < kInstancesInARow; ++i) {
        // Scoped to the loop body, so this instance is closed before the next one opens, also when
        // the check below fails and continues.
        PluginHandle plugin(module);
        if (!report.check(descriptorLooksRight(plugin.descriptor()),
                          "opened descriptor carries the product values",
                          "instance " + std::to_string(i))) {
            continue;
        }
        plugin.start(kFallbackSampleRate, kLifecycleBlock);
        plugin.dispatch(vst2::effSetProgram, 0, i % kProgramCount);
        renderSomeBlocks(plugin, report, static_cast<uint64_t>(i) + 1, 1,
                         "instances in a row render clean output");
    }
}

// Eight instances live at the same time, each opened, driven and closed on its own thread.
void openEightAtOnce(PluginModule& module, StressReport& report) {
    std::vector<std::thread> threads;
    std::array<vst2::AEffect*, kInstancesAtOnce> seen{};
    for (int i = 0; i < kInstancesAtOnce; ++i) {
        // Module, report and seen are shared by reference, while i is copied because the loop
        // variable moves on before the thread reads it. All threads call report.check
        // concurrently.
        threads.emplace_back([&, i] {
            PluginHandle plugin(module);
            // Each thread writes only its own element and the array is read after the joins, so it
            // needs no lock.
            seen[static_cast<std::size_t>(i)] = plugin.descriptor();
            if (!report.check(descriptorLooksRight(plugin.descriptor()),
                              "concurrently opened descriptor carries the product values")) {
                return;
            }
            plugin.start(
                kAcceptedSampleRates[static_cast<std::size_t>(i) % std::size(kAcceptedSampleRates)],
                kLifecycleBlock);
            plugin.dispatch(vst2::effSetProgram, 0, kProgramSpacing * i);
            // Gives 0, 0.125, 0.25 and so on up to 0.875. Eighths are exact in binary floating
            // point, so the equality test below needs no tolerance.
            const float mine = static_cast<float>(i) / kInstancesAtOnce;
            plugin.setParameter(kInGainParameter, mine);
            renderSomeBlocks(plugin, report, static_cast<uint64_t>(i) + 100,
                             kBlocksPerConcurrentInstance,
                             "concurrent instances render clean output");
            // Another instance's edits never show up here.
            report.check(plugin.getParameter(kInGainParameter) == mine,
                         "instances keep their own parameters");
            // Programs run 0, 9, 18 up to 63, so no two threads expect the same number.
            report.check(plugin.dispatch(vst2::effGetProgram) == kProgramSpacing * i,
                         "instances keep their own program");
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // By now every handle has closed its instance, so this also demands that an address is not
    // handed out again after a close. Two failed opens would both be null and fail here too.
    for (int i = 0; i < kInstancesAtOnce; ++i) {
        for (int j = i + 1; j < kInstancesAtOnce; ++j) {
            report.check(seen[static_cast<std::size_t>(i)] != seen[static_cast<std::size_t>(j)],
                         "every instance has a descriptor of its own");
        }
    }
}

void closedDescriptorDoesNothing(PluginModule& module, StressReport& report) {
    // Kept outside the block because closing the handle nulls only the handle's own pointer; this
    // copy still reaches the descriptor afterwards. The checks rely on the descriptor staying
    // readable after effClose.
    vst2::AEffect* effect = nullptr;
    {
        PluginHandle plugin(module);
        effect = plugin.descriptor();
        plugin.start(kFallbackSampleRate, kLifecycleBlock);
    }
    if (!report.check(effect != nullptr, "an instance opens")) {
        return;
    }
    report.check(effect->object == nullptr, "effClose clears the back pointer");
    const char* what = "a closed descriptor does nothing";
    // From here the callbacks are called directly, since the handle is gone. These calls therefore
    // bypass the floating-point watch and the tallies.
    report.check(effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f) == 0,
                 what, "effGetVendorVersion answered");
    // Starting from a non-null address makes a write of null visible as well.
    void* data = &effect; // anything but null
    report.check(effect->dispatcher(effect, vst2::effGetChunk, 0, 0, &data, 0.0f) == 0 &&
                     data == &effect,
                 what, "effGetChunk answered or wrote");
    // The buffer is filled with x and not terminated. Even an empty name would put a zero in the
    // first character, so testing that one is enough.
    char name[vst2::kMaxEffectNameLength];
    std::memset(name, 'x', sizeof(name));
    effect->dispatcher(effect, vst2::effGetEffectName, 0, 0, name, 0.0f);
    report.check(name[0] == 'x', what, "effGetEffectName wrote");
    report.check(effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.0f) == 0, what,
                 "a second effClose answered");
    // Sets a nonzero value first, so a stored edit would be read back as 0.5 rather than the
    // expected 0.
    effect->setParameter(effect, 0, 0.5f);
    report.check(effect->getParameter(effect, 0) == 0.0f, what, "getParameter answered");
    StereoBlock input(kLifecycleBlock);
    StereoBlock output(kLifecycleBlock);
    // With nonzero input, copying it through would leave 0.5 and adding it to the output would
    // leave 12345.5; both differ from kUntouched.
    input.fill(0.5f);
    output.fill(kUntouched);
    effect->processReplacing(effect, input.channels(), output.channels(), kLifecycleBlock);
    effect->process(effect, input.channels(), output.channels(), kLifecycleBlock);
    // Samples the first left and the last right frame, so a write to either channel over the full
    // block is noticed.
    report.check(output.left()[0] == kUntouched &&
                     output.right()[kLifecycleBlock - 1] == kUntouched,
                 what, "the audio callback wrote");
}

} // namespace

void checkLifecycle(PluginModule& module, StressReport& report, const StressSettings&) {
    openAndCloseInARow(module, report);
    openEightAtOnce(module, report);
    closedDescriptorDoesNothing(module, report);
}

} // namespace vantor::stress
