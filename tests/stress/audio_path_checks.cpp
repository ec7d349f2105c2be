// The audio path allocates nothing and takes no lock. Every processReplacing of the whole run is
// counted (see PluginHandle::process); this group first proves that the counting sees the
// module's own calls at all, then drives a fresh audio thread through program changes,
// automation, suspends and rate changes between blocks.

#include "monitored_calls.h"
#include "signal_source.h"
#include "stereo_block.h"
#include "stress_checks.h"

#include <string>
#include <thread>

namespace vantor::stress {

namespace {

constexpr int32_t kMonitoredBlock = 256;
constexpr int kBlocksPerProgram = 8;
// Every this many programs the host suspends, changes the rate and resumes between two blocks.
constexpr int kProgramsPerRateChange = 9;

} // namespace

void checkAudioPathCalls(PluginModule& module, StressReport& report,
                         const StressSettings& settings) {
    if (!callCountingAvailable()) {
        report.note("audio path calls: not counted in this build (sanitizer runtime)");
        return;
    }
    // The counting must see what the module does: opening an instance allocates and locks.
    resetMonitoredCounts();
    vst2::AEffect* probe = nullptr;
    {
        const MonitoredScope monitored;
        probe = module.open();
    }
    const CallCounts opening = monitoredCounts();
    report.check(opening.allocations > 0 && opening.mutexCalls > 0,
                 "the call counting sees the module's allocations and locks");
    if (probe != nullptr) {
        probe->dispatcher(probe, vst2::effClose, 0, 0, nullptr, 0.0f);
    }

    PluginHandle plugin(module);
    plugin.start(kFallbackSampleRate, kMonitoredBlock);
    CallCounts firstCall;
    CallCounts steady;
    // A thread that has never called the module before, as a host's new audio thread would be.
    std::thread audio([&] {
        StereoBlock input(kMonitoredBlock);
        StereoBlock output(kMonitoredBlock);
        SignalSource noise(SignalKind::Noise, kFallbackSampleRate, settings.seed);
        Random random(settings.seed ^ 0xA11C);
        noise.fill(input.left(), input.right(), kMonitoredBlock);
        resetMonitoredCounts();
        plugin.process(input.channels(), output.channels(), kMonitoredBlock);
        firstCall = firstCallbackCounts();
        resetMonitoredCounts();
        for (int program = 0; program < kProgramCount; ++program) {
            plugin.dispatch(vst2::effSetProgram, 0, program);
            for (int b = 0; b < kBlocksPerProgram; ++b) {
                plugin.setParameter(random.below(kParameterCount),
                                    static_cast<float>(random.unit()));
                noise.fill(input.left(), input.right(), kMonitoredBlock);
                plugin.process(input.channels(), output.channels(), kMonitoredBlock);
            }
            if (program % kProgramsPerRateChange == 0) {
                plugin.dispatch(vst2::effMainsChanged, 0, 0);
                plugin.dispatch(vst2::effSetSampleRate, 0, 0, nullptr,
                                kAcceptedSampleRates[static_cast<std::size_t>(
                                                         program / kProgramsPerRateChange) %
                                                     std::size(kAcceptedSampleRates)]);
                plugin.dispatch(vst2::effMainsChanged, 0, 1);
            }
        }
        steady = monitoredCounts();
    });
    audio.join();

    report.figure("audio path: heap calls in a thread's first callback",
                  static_cast<double>(firstCall.allocations + firstCall.releases));
    report.figure("audio path: mutex calls in a thread's first callback",
                  static_cast<double>(firstCall.mutexCalls));
    report.check(firstCall.total() == 0,
                 "a thread's first processReplacing allocates nothing and takes no lock",
                 describeCounts(firstCall));
    report.check(steady.total() == 0, "processReplacing allocates nothing and takes no lock",
                 describeCounts(steady));
}

} // namespace vantor::stress
