// Denormal input, and the decaying tails after a loud signal stops, must cost no more than twice
// the time of the same length of noise, and no denormal may reach the output.

#include "signal_source.h"
#include "stereo_block.h"
#include "stress_checks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

namespace vantor::stress {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kTimedBlock = 512;
constexpr double kAllowedRatio = 2.0;
// One program of each of the nine categories (eight programs each), so every engine family and
// its filters and envelopes get timed.
constexpr int kTimedPrograms[] = {0, 11, 18, 27, 36, 45, 54, 63, 70};
constexpr int kTailSettleBlocks = 4;

enum class Feed { Noise, Denormal, TailAfterNoise };

// Seconds for `blocks` blocks; every output is checked too.
double timePass(PluginHandle& plugin, StressReport& report, Feed feed, int blocks, uint64_t seed) {
    StereoBlock input(kTimedBlock);
    StereoBlock output(kTimedBlock);
    SignalSource noise(SignalKind::Noise, kFallbackSampleRate, seed);
    SignalSource denormal(SignalKind::Denormal, kFallbackSampleRate, seed);
    if (feed == Feed::TailAfterNoise) {
        // Fill every state with signal, then time what follows it: silence.
        for (int b = 0; b < kTailSettleBlocks; ++b) {
            noise.fill(input.left(), input.right(), kTimedBlock);
            plugin.process(input.channels(), output.channels(), kTimedBlock);
        }
        input.fill(0.0f);
    }
    double seconds = 0.0;
    for (int b = 0; b < blocks; ++b) {
        if (feed == Feed::Noise) {
            noise.fill(input.left(), input.right(), kTimedBlock);
        } else if (feed == Feed::Denormal) {
            denormal.fill(input.left(), input.right(), kTimedBlock);
        }
        const auto begin = Clock::now();
        plugin.process(input.channels(), output.channels(), kTimedBlock);
        seconds += std::chrono::duration<double>(Clock::now() - begin).count();
        const std::string problem = outputProblem(output, kTimedBlock, kOutputLimit);
        report.check(problem.empty(), "no denormal or bad sample reaches the output", problem);
    }
    return seconds;
}

} // namespace

void checkDenormals(PluginModule& module, StressReport& report, const StressSettings& settings) {
    double worstDenormalRatio = 0.0;
    double worstTailRatio = 0.0;
    for (const int program : kTimedPrograms) {
        PluginHandle noisy(module);
        PluginHandle tiny(module);
        PluginHandle tail(module);
        for (PluginHandle* plugin : {&noisy, &tiny, &tail}) {
            plugin->start(kFallbackSampleRate, kTimedBlock);
            plugin->dispatch(vst2::effSetProgram, 0, program);
        }
        // The fastest of several passes: scheduling noise only ever adds time.
        double noiseBest = std::numeric_limits<double>::infinity();
        double denormalBest = noiseBest;
        double tailBest = noiseBest;
        for (int pass = 0; pass < settings.timedPasses; ++pass) {
            const uint64_t seed = settings.seed + static_cast<uint64_t>(pass);
            noiseBest = std::min(noiseBest,
                                 timePass(noisy, report, Feed::Noise, settings.timedBlocks, seed));
            denormalBest = std::min(
                denormalBest, timePass(tiny, report, Feed::Denormal, settings.timedBlocks, seed));
            tailBest = std::min(
                tailBest, timePass(tail, report, Feed::TailAfterNoise, settings.timedBlocks, seed));
        }
        const double denormalRatio = denormalBest / noiseBest;
        const double tailRatio = tailBest / noiseBest;
        worstDenormalRatio = std::max(worstDenormalRatio, denormalRatio);
        worstTailRatio = std::max(worstTailRatio, tailRatio);
        char detail[96];
        std::snprintf(detail, sizeof(detail), "program %d: denormals %.2fx, tail %.2fx of noise",
                      program, denormalRatio, tailRatio);
        if (settings.checkTimings) {
            report.check(denormalRatio <= kAllowedRatio && tailRatio <= kAllowedRatio,
                         "denormal input costs at most twice the time of noise", detail);
        }
    }
    report.figure("denormals: worst time ratio to noise", worstDenormalRatio, "x");
    report.figure("denormals: worst decaying-tail ratio to noise", worstTailRatio, "x");
}

} // namespace vantor::stress
