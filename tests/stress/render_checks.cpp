// Every factory program at every rate a host may run, with blocks of every awkward size, fed
// every kind of signal. Each instance has a twin fed the same blocks with every NaN and infinity
// replaced by zero (for the replaced rates, a twin at 44100 Hz): the two must agree bit for bit,
// which shows both that non-finite input is cleaned before it touches any state and that a plain
// signal after a burst comes out as if there had been no burst, from its first block on.

#include "signal_source.h"
#include "stereo_block.h"
#include "stress_checks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace vantor::stress {

namespace {

constexpr SignalKind kFullSignalOrder[] = {
    SignalKind::Noise,     SignalKind::Sine, SignalKind::Silence,  SignalKind::Square,
    SignalKind::NonFinite, SignalKind::Sine, SignalKind::Denormal, SignalKind::Noise,
};
// The short run gives each combination two of the plain kinds in turn, always around a burst
// followed by a plain sine.
constexpr SignalKind kPlainKinds[] = {SignalKind::Noise, SignalKind::Square, SignalKind::Silence,
                                      SignalKind::Denormal};
constexpr int32_t kLargestBlock = 8192;
constexpr float kUntouched = 777.0f;

// The host's own floating-point modes, one per block in turn; the plug-in must work in each and
// hand each back unchanged.
constexpr uint32_t kHostModes[] = {kSseDefault, kSseDefault | kSseFlushToZero,
                                   kSseDefault | kSseDenormalsAreZero,
                                   kSseDefault | kSseRoundTowardZero};

struct Combination {
    float rate;
    float twinRate;
    int program;
    std::vector<SignalKind> signals;
};

std::vector<SignalKind> signalsFor(std::size_t combination, const StressSettings& settings) {
    if (settings.everySignalInEveryCombination) {
        return {std::begin(kFullSignalOrder), std::end(kFullSignalOrder)};
    }
    const std::size_t count = std::size(kPlainKinds);
    return {kPlainKinds[combination % count], SignalKind::NonFinite, SignalKind::Sine,
            kPlainKinds[(combination + 1) % count]};
}

std::vector<Combination> combinations(const StressSettings& settings) {
    std::vector<Combination> list;
    std::vector<float> rates(std::begin(kAcceptedSampleRates), std::end(kAcceptedSampleRates));
    rates.insert(rates.end(), std::begin(kReplacedSampleRates), std::end(kReplacedSampleRates));
    for (std::size_t r = 0; r < rates.size(); ++r) {
        const bool replaced = r >= std::size(kAcceptedSampleRates);
        const float twinRate = replaced ? kFallbackSampleRate : rates[r];
        for (int program = 0; program < kProgramCount; ++program) {
            // Short run: each program at one rate, and the Init program at all of them.
            const bool chosen = settings.everyProgramAtEveryRate || program == 0 ||
                                static_cast<std::size_t>(program) % rates.size() == r;
            if (chosen) {
                list.push_back({rates[r], twinRate, program, signalsFor(list.size(), settings)});
            }
        }
    }
    return list;
}

void cleanNonFinite(float* samples, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        if (!std::isfinite(samples[i])) {
            samples[i] = 0.0f;
        }
    }
}

bool sameBits(StereoBlock& a, StereoBlock& b, int32_t frames) {
    const std::size_t bytes = static_cast<std::size_t>(frames) * sizeof(float);
    return std::memcmp(a.left(), b.left(), bytes) == 0 &&
           std::memcmp(a.right(), b.right(), bytes) == 0;
}

std::string describe(const Combination& c, SignalKind kind, int32_t frames) {
    char text[128];
    std::snprintf(text, sizeof(text), "program %d at %.0f Hz, %s, block of %d", c.program,
                  static_cast<double>(c.rate), std::string(signalName(kind)).c_str(),
                  static_cast<int>(frames));
    return text;
}

struct Buffers {
    StereoBlock input{kLargestBlock};
    StereoBlock twinInput{kLargestBlock};
    StereoBlock output{kLargestBlock};
    StereoBlock twinOutput{kLargestBlock};
};

void renderCombination(PluginModule& module, StressReport& report, const Combination& c,
                       uint64_t seed, Buffers& buffers) {
    PluginHandle plugin(module);
    PluginHandle twin(module);
    if (!report.check(plugin.valid() && twin.valid(), "instances open")) {
        return;
    }
    plugin.start(c.rate, kAnnouncedBlockSize);
    twin.start(c.twinRate, kAnnouncedBlockSize);
    plugin.dispatch(vst2::effSetProgram, 0, c.program);
    twin.dispatch(vst2::effSetProgram, 0, c.program);

    std::size_t blockNumber = 0;
    for (const SignalKind kind : c.signals) {
        SignalSource source(kind, c.rate, seed++);
        for (const int32_t frames : kBlockSizes) {
            const int32_t filled = std::max(frames, 1);
            source.fill(buffers.input.left(), buffers.input.right(), filled);
            std::memcpy(buffers.twinInput.left(), buffers.input.left(),
                        static_cast<std::size_t>(filled) * sizeof(float));
            std::memcpy(buffers.twinInput.right(), buffers.input.right(),
                        static_cast<std::size_t>(filled) * sizeof(float));
            cleanNonFinite(buffers.twinInput.left(), filled);
            cleanNonFinite(buffers.twinInput.right(), filled);
            buffers.output.fill(kUntouched);
            buffers.twinOutput.fill(kUntouched);

            setSseControl(kHostModes[blockNumber++ % std::size(kHostModes)]);
            plugin.process(buffers.input.channels(), buffers.output.channels(), frames);
            twin.process(buffers.twinInput.channels(), buffers.twinOutput.channels(), frames);
            setSseControl(kSseDefault);

            if (frames == 0) {
                report.check(buffers.output.left()[0] == kUntouched &&
                                 buffers.output.right()[0] == kUntouched,
                             "an empty block writes nothing", describe(c, kind, frames));
                continue;
            }
            const std::string problem = outputProblem(buffers.output, frames, kOutputLimit);
            report.check(problem.empty(), "every output sample is finite, within +-4, not denormal",
                         describe(c, kind, frames) + ": " + problem);
            report.check(sameBits(buffers.output, buffers.twinOutput, frames),
                         c.rate == c.twinRate ? "NaN and infinities in, as if zeros came in"
                                              : "a replaced rate renders exactly as 44100 Hz",
                         describe(c, kind, frames));
        }
    }
}

} // namespace

void checkRendering(PluginModule& module, StressReport& report, const StressSettings& settings) {
    const std::vector<Combination> list = combinations(settings);
    // Combinations are independent: spread them over the cores, as a host with many tracks would.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::size_t> nextCombination{0};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            Buffers buffers;
            for (std::size_t i = nextCombination++; i < list.size(); i = nextCombination++) {
                renderCombination(module, report, list[i], settings.seed + 16 * i, buffers);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    report.figure("render: program and rate combinations", static_cast<double>(list.size()));
    report.figure("render: threads", workers);
}

} // namespace vantor::stress
