// vantor_stress: a validator-style run against the built VantorDrive module, through the VST ABI
// only. Exit status 0 when every check held.
//
//   vantor_stress [--long] [--no-timing] [--seed N] [--only GROUP] [MODULE.so]
//
// Without --long the run takes seconds (the test command's setting); --long renders every
// program at every rate with every signal, and automates for a minute. --no-timing keeps the
// time measurements but does not judge them (for sanitizer builds). GROUP is one of lifecycle,
// texts, state, render, denormals, automation, audio-path.

#include "monitored_calls.h"
#include "stress_checks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace vantor::stress;

using CheckGroup = void (*)(PluginModule&, StressReport&, const StressSettings&);

// The name is what --only must match exactly, and it also labels the group's output line and
// figures.
struct Group {
    const char* name;
    CheckGroup run;
};

// Groups run in this order. The name "audio-path" is compared again in main, so renaming it here
// means changing it there too.
constexpr Group kGroups[] = {
    {"lifecycle", &checkLifecycle},
    {"texts", &checkTexts},
    {"state", &checkState},
    {"render", &checkRendering},
    {"denormals", &checkDenormals},
    {"automation", &checkAutomation},
    {"audio-path", &checkAudioPathCalls},
};

// The pointers refer to argv or to literals, which outlive the run, so nothing is copied. A null
// `only` means every group runs.
struct Options {
    StressSettings settings = StressSettings::shortRun();
    const char* only = nullptr;
    const char* modulePath = VANTOR_PLUGIN_PATH;
};

// Reads the arguments from left to right, and a later module path or seed replaces an earlier one.
// Returns false for an unknown option, and also for --seed or --only in last place, since without
// a value they fall through to the final branch.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--long") == 0) {
            // fullRun replaces the whole settings object, so a seed given before --long has to be
            // carried over.
            const uint64_t seed = options.settings.seed;
            options.settings = StressSettings::fullRun();
            options.settings.seed = seed;
        } else if (std::strcmp(arg, "--no-timing") == 0) {
            // Unjudged timings need no repetitions; the outputs are still checked.
            options.settings.checkTimings = false;
            options.settings.timedPasses = 1;
            // Only lowers the count: a setting already below 10 stays as it is.
            options.settings.timedBlocks = std::min(options.settings.timedBlocks, 10);
        } else if (std::strcmp(arg, "--seed") == 0 && i + 1 < argc) {
            // Base 0 accepts the 0x form that main prints, so a seed can be copied from the output
            // to repeat a run. A leading 0 means octal: 010 is 8.
            options.settings.seed = std::strtoull(argv[++i], nullptr, 0);
        } else if (std::strcmp(arg, "--only") == 0 && i + 1 < argc) {
            options.only = argv[++i];
        } else if (arg[0] != '-') {
            options.modulePath = arg;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// One module and one report serve all groups. A usage error, a module that does not load and any
// failed check all end in the same failure status.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--long] [--no-timing] [--seed N] [--only GROUP] [MODULE.so]\n",
                     argv[0]);
        return EXIT_FAILURE;
    }
    StressReport report;
    PluginModule module(options.modulePath);
    if (!module.loaded()) {
        std::fprintf(stderr, "cannot load %s: %s\n", options.modulePath,
                     module.loadError().c_str());
        return EXIT_FAILURE;
    }
    std::printf("vantor_stress: %s, %s setting, seed 0x%llx\n", options.modulePath,
                options.settings.longRun ? "long" : "short",
                static_cast<unsigned long long>(options.settings.seed));

    for (const Group& group : kGroups) {
        if (options.only != nullptr && std::strcmp(options.only, group.name) != 0) {
            continue;
        }
        const auto begin = std::chrono::steady_clock::now();
        // Reset just before the group and read right after it, so that the counts can be blamed on
        // this group.
        resetMonitoredCounts();
        group.run(module, report, options.settings);
        const CallCounts counts = monitoredCounts();
        const CallCounts firstCallbacks = firstCallbackCounts();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // Both numbers are running totals over the groups so far, because the report is shared.
        std::printf("%-11s %7.2f s, %llu checks, %llu failed so far\n", group.name, seconds,
                    static_cast<unsigned long long>(report.checks()),
                    static_cast<unsigned long long>(report.failures()));
        // Shows the line at once even when the output goes to a pipe or file, so a crash in a
        // later group does not swallow it.
        std::fflush(stdout);
        report.figure(std::string(group.name) + ": seconds", seconds, "s");
        // Without call counting a zero would prove nothing, so both checks are left out instead of
        // passing. The audio-path group is not judged here either.
        if (callCountingAvailable() && std::strcmp(group.name, "audio-path") != 0) {
            report.check(counts.total() == 0,
                         "processReplacing allocates nothing and takes no lock",
                         std::string(group.name) + ": " + describeCounts(counts));
            report.check(firstCallbacks.total() == 0,
                         "a thread's first processReplacing allocates nothing and takes no lock",
                         std::string(group.name) + ": " + describeCounts(firstCallbacks));
        }
    }

    // Judged once after the loop, so a failure does not say which group caused it; --only narrows
    // that down. It must come before the summary and the exit status, which both depend on it.
    const CallTally& tally = callTally();
    report.check(tally.fpControlChanges.load() == 0,
                 "every callback leaves the caller's floating-point control words unchanged",
                 std::to_string(tally.fpControlChanges.load()) + " calls changed them");
    report.figure("instances opened", static_cast<double>(tally.instancesOpened.load()));
    report.figure("blocks processed", static_cast<double>(tally.blocksProcessed.load()));
    report.figure("samples processed (per channel)",
                  static_cast<double>(tally.samplesProcessed.load()));
    report.figure("parameter changes sent (setParameter calls)",
                  static_cast<double>(tally.parameterChanges.load()));
    report.printSummary();
    return report.failures() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
