#pragma once
// How hard the run pushes. The short setting is part of the test command and takes seconds; the
// long one is for a validation pass before a release.

#include <cstdint>

namespace vantor::stress {

struct StressSettings {
    bool longRun = false;
    uint64_t seed = 0x5EED'0F'5EEDull;
    // Render checks: every program at every rate (long) or each program at one rate, program 0
    // and the Init program at all of them (short).
    bool everyProgramAtEveryRate = false;
    // Every signal kind for every combination (long), or four of them in turn (short).
    bool everySignalInEveryCombination = false;
    // Threaded automation: how long the three threads run.
    double automationSeconds = 3.0;
    // State checks: byte-level mutations of valid chunks.
    int chunkMutations = 4000;
    // Denormal cost: blocks per timed pass, and passes (the fastest counts).
    // Off in sanitizer builds, whose instrumentation distorts time ratios.
    bool checkTimings = true;
    int timedBlocks = 60;
    int timedPasses = 3;

    static StressSettings shortRun() { return {}; }
    static StressSettings fullRun() {
        StressSettings settings;
        settings.longRun = true;
        settings.everyProgramAtEveryRate = true;
        settings.everySignalInEveryCombination = true;
        settings.automationSeconds = 60.0;
        settings.chunkMutations = 200000;
        settings.timedBlocks = 400;
        settings.timedPasses = 7;
        return settings;
    }
};

} // namespace vantor::stress
