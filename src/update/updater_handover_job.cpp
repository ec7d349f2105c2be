#include "update/updater_handover_job.h"

#include "platform/detached_thread.h"

#include <utility>

namespace vantor::update {

bool HandOverJob::start(const UpdateInfo& info, const UpdateSources& sources) {
    abandon();
    auto started = std::make_shared<Shared>();
    started->info = info;
    started->sources = sources;
    auto workerShare = std::make_unique<std::shared_ptr<Shared>>(started);
    if (!platform::startDetachedThread(runWorker, workerShare.get())) {
        return false;
    }
    static_cast<void>(workerShare.release()); // the worker's now
    shared = std::move(started);
    return true;
}

void HandOverJob::runWorker(void* context) {
    const std::unique_ptr<std::shared_ptr<Shared>> share(
        static_cast<std::shared_ptr<Shared>*>(context));
    Shared& job = **share;
    platform::ProgramFile updater;
    findTrustedUpdater(job.info, job.sources, updater);
    const std::lock_guard<std::mutex> hold(job.mutex);
    job.updater = std::move(updater);
    job.done = true;
}

std::optional<HandOverOutcome> HandOverJob::finish(platform::StartedPrograms& programs) {
    if (shared == nullptr) {
        return std::nullopt;
    }
    {
        const std::lock_guard<std::mutex> hold(shared->mutex);
        if (!shared->done) {
            return std::nullopt;
        }
    }
    // Done: the worker no longer touches the block.
    const std::shared_ptr<Shared> job = std::move(shared);
    return startHandOver(&job->updater, job->info, job->sources, programs);
}

} // namespace vantor::update
