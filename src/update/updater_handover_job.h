#pragma once
// The hand-over as the editor's UPDATE runs it: the updater is looked for, fetched and checked
// on a detached worker thread, so the host's UI thread never waits for the release site, and it
// is started from the UI thread once the worker is done (updater_handover.h).
//
// The worker shares one small block with the job: its copies of the plug-in's block and the
// sources, and, when it is done, the opened updater. Abandoning the job (the panel closes, the
// editor or the instance goes) only drops the job's share: a worker still under way ends within
// the download's deadlines, closes what it opened and starts nothing. Its code stays mapped
// meanwhile (platform/detached_thread.h).
//
// Held by value by its owner; UI thread only.

#include "platform/program_file.h"
#include "platform/started_programs.h"
#include "update/update_info.h"
#include "update/update_sources.h"
#include "update/updater_handover.h"

#include <memory>
#include <mutex>
#include <optional>

namespace vantor::update {

class HandOverJob {
public:
    // Starts the worker for the plug-in of `info`; a job still under way is abandoned first.
    // False when no thread could be made: nothing runs then.
    bool start(const UpdateInfo& info, const UpdateSources& sources);

    // Once the worker is done: starts the updater it found (or the repository page) with
    // `programs` and answers what happened, once. Nothing while it runs or when none runs;
    // never waits.
    std::optional<HandOverOutcome> finish(platform::StartedPrograms& programs);

    bool running() const { return shared != nullptr; }

    // Stops waiting for the worker: whatever it finds is dropped.
    void abandon() { shared.reset(); }

private:
    struct Shared {
        UpdateInfo info;       // fixed once the worker runs
        UpdateSources sources; // fixed once the worker runs
        std::mutex mutex;      // guards the rest
        bool done = false;
        platform::ProgramFile updater; // open when a trusted updater was found
    };
    static void runWorker(void* context);

    std::shared_ptr<Shared> shared;
};

} // namespace vantor::update
