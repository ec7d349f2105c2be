// Three host threads at once on one instance: the audio thread renders blocks, a second thread
// automates all 47 parameters with every kind of value, a third changes the sample rate and
// suspends and resumes at random. Nothing may crash or hang, every sample-rate change returns
// within the handshake's bound, and the output stays clean.

#include "signal_source.h"
#include "stereo_block.h"
#include "stress_checks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

namespace vantor::stress {

namespace {

using Clock = std::chrono::steady_clock;

// The plug-in is started with this block size and both buffers are this long, so the random block
// lengths drawn below must not exceed it.
constexpr int32_t kLargestAutomationBlock = 1024;
// The handshake waits at most 250 ms and may then sleep once more; anything near a second
// would be a hang in the host's eyes.
constexpr double kHandshakeBoundMs = 250.0;
// Added to the bound, this makes 280 ms the longest accepted sample-rate change.
constexpr double kHandshakeSlackMs = 30.0;
// No progress on a thread for this long counts as a hang, and ends the program.
constexpr auto kHangLimit = std::chrono::seconds(5);
// Also sets how closely a hang is timed: it is noticed at the first check after the limit, about
// 50 ms late at most under normal scheduling.
constexpr auto kWatchInterval = std::chrono::milliseconds(50);
constexpr int kMaxControlPauseUs = 2000;

// One value in five comes from the table of NaN, infinities, signed zero, subnormals and huge or
// slightly outside numbers. The rest are unit * 1.2 - 0.1, roughly -0.1 to 1.1, so about a sixth
// of them also lie outside 0..1.
float automationValue(Random& random) {
    constexpr float kSpecial[] = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  -0.0f,
                                  0.0f,
                                  1.0f,
                                  -1e-3f,
                                  1.0001f,
                                  1e-40f,
                                  -1e30f,
                                  1e30f,
                                  std::numeric_limits<float>::denorm_min()};
    constexpr int kSpecialCount = static_cast<int>(std::size(kSpecial));
    constexpr double kSpecialShare = 0.2;
    if (random.chance(kSpecialShare)) {
        return kSpecial[random.below(kSpecialCount)];
    }
    // Mostly ordinary values, a few a little outside 0..1.
    return static_cast<float>(random.unit() * 1.2 - 0.1);
}

// About one call in fifty uses an index outside the parameter list, including the first one past
// the end and the lowest int. The caller both sets and reads with it.
int automationIndex(Random& random) {
    constexpr double kOutOfRangeShare = 0.02;
    if (random.chance(kOutOfRangeShare)) {
        constexpr int kBadIndices[] = {-1, kParameterCount, 1000, std::numeric_limits<int>::min()};
        return kBadIndices[random.below(static_cast<int>(std::size(kBadIndices)))];
    }
    return random.below(kParameterCount);
}

// One rate in five is unusual: zero, negative, huge or NaN. The time limit on the call applies to
// these as well.
float controlRate(Random& random) {
    constexpr float kOddRates[] = {0.0f,      -48000.0f, 7999.0f,
                                   384001.0f, 1e9f,      std::numeric_limits<float>::quiet_NaN()};
    constexpr double kOddShare = 0.2;
    if (random.chance(kOddShare)) {
        return kOddRates[random.below(static_cast<int>(std::size(kOddRates)))];
    }
    const int count = static_cast<int>(std::size(kAcceptedSampleRates));
    return kAcceptedSampleRates[static_cast<std::size_t>(random.below(count))];
}

// Each counter is raised by one thread at the end of a loop pass, so a call that does not return
// leaves it standing still. The watchdog compares the counts and needs no other data from the
// threads, so relaxed increments are enough.
struct Progress {
    std::atomic<uint64_t> audioBlocks{0};
    std::atomic<uint64_t> automationSteps{0};
    std::atomic<uint64_t> controlSteps{0};
};

} // namespace

void checkAutomation(PluginModule& module, StressReport& report, const StressSettings& settings) {
    PluginHandle plugin(module);
    // Leaves before any thread exists, so nothing has to be stopped or joined.
    if (!report.check(plugin.valid(), "an instance opens")) {
        return;
    }
    plugin.start(kFallbackSampleRate, kLargestAutomationBlock);
    plugin.dispatch(vst2::effSetProgram, 0, 1);

    // Only asks the loops to end and carries no other data, so relaxed reads are enough; the joins
    // below do the synchronizing.
    std::atomic<bool> stop{false};
    Progress progress;
    std::atomic<uint64_t> sampleRateChanges{0};
    std::atomic<uint64_t> suspends{0};
    std::atomic<double> slowestChangeMs{0.0};

    std::thread audio([&] {
        // Each thread has its own generator, seeded from the run's seed with a different constant.
        // Nothing is shared, and the same seed repeats each thread's draws, though not how the
        // threads interleave.
        Random random(settings.seed ^ 0xA0D10);
        StereoBlock input(kLargestAutomationBlock);
        StereoBlock output(kLargestAutomationBlock);
        SignalSource noise(SignalKind::Noise, kFallbackSampleRate, settings.seed);
        while (!stop.load(std::memory_order_relaxed)) {
            // Adding one keeps the block from being empty and makes the full 1024 frames possible.
            const int32_t frames = 1 + random.below(kLargestAutomationBlock);
            noise.fill(input.left(), input.right(), frames);
            plugin.process(input.channels(), output.channels(), frames);
            const std::string problem = outputProblem(output, frames, kOutputLimit);
            report.check(problem.empty(), "output stays clean under automation", problem);
            progress.audioBlocks.fetch_add(1, std::memory_order_relaxed);
        }
    });
    std::thread automation([&] {
        Random random(settings.seed ^ 0xA0705);
        while (!stop.load(std::memory_order_relaxed)) {
            const int index = automationIndex(random);
            const float value = automationValue(random);
            plugin.setParameter(index, value);
            // Read back on the thread that wrote it. Equality with `value` is not expected, since
            // bad input is replaced or clamped before it is stored.
            const float stored = plugin.getParameter(index);
            // Whatever arrives, what is stored is a clean normalized value (or 0 for a bad index).
            report.check(std::isfinite(stored) && stored >= 0.0f && stored <= 1.0f,
                         "automated values are stored sanitized");
            progress.automationSteps.fetch_add(1, std::memory_order_relaxed);
        }
    });
    std::thread control([&] {
        Random random(settings.seed ^ 0xC0117);
        while (!stop.load(std::memory_order_relaxed)) {
            if (random.chance(0.5)) {
                const float rate = controlRate(random);
                // Only the dispatcher call is timed, on a steady clock that adjustments of the
                // system time do not move.
                const auto begin = Clock::now();
                plugin.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                double slowest = slowestChangeMs.load();
                // Keeps the maximum. A failed exchange reloads `slowest`, so the loop ends once
                // the new time is stored or is no longer the larger one; the weak form may also
                // fail without cause, which the loop absorbs.
                while (ms > slowest && !slowestChangeMs.compare_exchange_weak(slowest, ms)) {
                }
                char detail[64];
                std::snprintf(detail, sizeof(detail), "took %.1f ms", ms);
                report.check(ms <= kHandshakeBoundMs + kHandshakeSlackMs,
                             "effSetSampleRate returns within the handshake bound", detail);
                sampleRateChanges.fetch_add(1, std::memory_order_relaxed);
            } else {
                // Drawn without regard to the current state, so suspending twice or resuming while
                // already running happens too.
                const bool resume = random.chance(0.5);
                plugin.dispatch(vst2::effMainsChanged, 0, resume ? 1 : 0);
                if (!resume) {
                    suspends.fetch_add(1, std::memory_order_relaxed);
                }
            }
            progress.controlSteps.fetch_add(1, std::memory_order_relaxed);
            std::this_thread::sleep_for(
                std::chrono::microseconds(random.below(kMaxControlPauseUs)));
        }
    });

    // Watchdog: each thread must keep moving; a stuck one ends the run right here.
    const auto end = Clock::now() + std::chrono::duration<double>(settings.automationSeconds);
    uint64_t seen[3] = {0, 0, 0};
    auto lastMove = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(kWatchInterval);
        const uint64_t now[3] = {progress.audioBlocks.load(), progress.automationSteps.load(),
                                 progress.controlSteps.load()};
        // The baseline and the timer move only when all three counters have changed since the last
        // baseline. With seen {10, 20, 30} and now {12, 25, 30} the control thread is still
        // missing, so the timer keeps running however busy the other two are.
        const bool allMoved = now[0] != seen[0] && now[1] != seen[1] && now[2] != seen[2];
        if (allMoved) {
            std::copy(std::begin(now), std::end(now), std::begin(seen));
            lastMove = Clock::now();
        } else if (Clock::now() - lastMove > kHangLimit) {
            report.check(false, "no thread hangs under automation",
                         "a thread made no progress for 5 s");
            report.printSummary();
            // A stuck thread can't be joined, and destroying a joinable std::thread would
            // terminate the program. Leaving through _Exit skips destructors, which is why the
            // summary is printed first.
            std::_Exit(EXIT_FAILURE);
        }
    }
    // Must come before the joins, as the loops end only through this flag. The joins in turn must
    // finish before the function returns, because the threads use its local variables and the
    // plug-in by reference.
    stop = true;
    audio.join();
    automation.join();
    control.join();

    report.figure("automation: seconds", settings.automationSeconds, "s");
    report.figure("automation: audio blocks", static_cast<double>(progress.audioBlocks.load()));
    report.figure("automation: parameter changes",
                  static_cast<double>(progress.automationSteps.load()));
    report.figure("automation: sample-rate changes", static_cast<double>(sampleRateChanges.load()));
    report.figure("automation: suspends", static_cast<double>(suspends.load()));
    report.figure("automation: slowest effSetSampleRate", slowestChangeMs.load(), "ms");
}

} // namespace vantor::stress
