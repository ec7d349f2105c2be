#include "update/update_client.h"

#include "model/product_identity.h"
#include "platform/detached_thread.h"
#include "platform/file_io.h"
#include "platform/file_presence.h"
#include "platform/module_path.h"
#include "platform/user_folders.h"
#include "platform/wall_clock.h"
#include "update/release_manifest.h"
#include "update/update_files.h"
#include "update/update_http.h"
#include "update/version_rule.h"

#include <memory>
#include <optional>
#include <utility>

namespace vantor::update {

namespace {

constexpr std::size_t kMaxDeveloperManifestBytes = 99999;
constexpr std::size_t kVstDirCapacity = platform::kPathCapacity;

// Any address inside the plug-in's own code: the module that holds it is the plug-in.
void moduleAnchor() {}

std::string cacheBusting(std::string address) {
    return address + "?t=" + std::to_string(platform::unixSecondsNow());
}

std::optional<std::string> developerManifest() {
    const std::string path = developerWorkspaceFile(kDeveloperManifestName);
    std::optional<std::string> text =
        platform::readRegularFile(path, {kMaxDeveloperManifestBytes, platform::OverCapRule::Refuse,
                                         platform::LinkRule::Follow});
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace

VantorUpdateClient::VantorUpdateClient() : VantorUpdateClient(releaseUpdateSources()) {}

VantorUpdateClient::VantorUpdateClient(UpdateSources updateSources)
    : lifeGuard(std::make_shared<LifeGuard>()), sources(std::move(updateSources)) {}

VantorUpdateClient::~VantorUpdateClient() {
    const std::lock_guard<std::mutex> hold(lifeGuard->mutex);
    lifeGuard->alive = false;
}

void VantorUpdateClient::detectInstallation() {
    const std::lock_guard<std::mutex> hold(mutex);
    info.pluginName = model::kProductName;
    info.installedVersion = model::kVersionText;
    info.installedBuild = kInstalledBuild;
    info.pluginPath = platform::modulePathContaining(reinterpret_cast<const void*>(&moduleAnchor));
    if (info.pluginPath.empty()) {
        std::string folder = sources.systemVstFolder;
        const std::string configured = updatesSetting("VstDir", kVstDirCapacity);
        if (!configured.empty() && platform::pathExists(configured)) {
            folder = configured;
        }
        info.pluginPath = platform::joinPath(folder, info.pluginName + ".so");
    }
}

bool VantorUpdateClient::applyGuarded(VantorUpdateClient* client, LifeGuard& guard,
                                      std::string_view manifestText, std::string_view productName) {
    const ManifestEntry entry = parseManifest(manifestText, productName);
    const std::lock_guard<std::mutex> holdGuard(guard.mutex);
    if (!guard.alive) {
        return true;
    }
    const std::lock_guard<std::mutex> holdClient(client->mutex);
    if (!entry.ok) {
        return false;
    }
    UpdateInfo& info = client->info;
    info.latestVersion = entry.version;
    info.latestBuild = entry.build;
    info.latestNotes = entry.notes;
    client->state.exchange(
        stateForManifest(entry.build, entry.version, info.installedBuild, info.installedVersion),
        std::memory_order_acq_rel);
    return true;
}

bool VantorUpdateClient::applyManifest(std::string_view manifestText,
                                       std::string_view productName) {
    return applyGuarded(this, *lifeGuard, manifestText, productName);
}

void VantorUpdateClient::checkForUpdates(std::string productName, uint32_t /*installedBuild*/) {
    runCheck(CheckJob{this, lifeGuard, std::move(productName), sources});
}

bool VantorUpdateClient::startCheck() {
    if (currentState() == UpdateState::Checking) {
        return true; // the running check's result serves this request too
    }
    auto job = std::make_unique<CheckJob>(CheckJob{this, lifeGuard, pluginNameCopy(), sources});
    // Entered before the worker exists, so that its result can never be overwritten by it.
    state.exchange(UpdateState::Checking, std::memory_order_acq_rel);
    if (!platform::startDetachedThread(runDetachedCheck, job.get())) {
        state.exchange(UpdateState::CheckFailed, std::memory_order_acq_rel);
        return false;
    }
    static_cast<void>(job.release()); // the worker's now
    return true;
}

void VantorUpdateClient::runDetachedCheck(void* context) {
    const std::unique_ptr<CheckJob> job(static_cast<CheckJob*>(context));
    runCheck(*job);
}

void VantorUpdateClient::runCheck(const CheckJob& job) {
    LifeGuard& guard = *job.guard;
    {
        const std::lock_guard<std::mutex> hold(guard.mutex);
        if (!guard.alive) {
            return;
        }
    }
    if (const std::optional<std::string> manifest = developerManifest()) {
        if (applyGuarded(job.client, guard, *manifest, job.productName)) {
            return;
        }
    }
    std::string body;
    const std::string base = update::releaseBaseUrl();
    if (!base.empty() && httpGetText(cacheBusting(base + kManifestPath), body, job.sources) &&
        applyGuarded(job.client, guard, body, job.productName)) {
        return;
    }
    if (httpGetText(cacheBusting(defaultManifestAddress(job.sources)), body, job.sources) &&
        applyGuarded(job.client, guard, body, job.productName)) {
        return;
    }
    const std::lock_guard<std::mutex> hold(guard.mutex);
    if (guard.alive) {
        job.client->state.exchange(UpdateState::CheckFailed, std::memory_order_acq_rel);
    }
}

std::string VantorUpdateClient::releaseBaseUrl() const {
    return update::releaseBaseUrl();
}

UpdateInfo VantorUpdateClient::infoCopy() const {
    const std::lock_guard<std::mutex> hold(mutex);
    return info;
}

std::string VantorUpdateClient::pluginNameCopy() const {
    const std::lock_guard<std::mutex> hold(mutex);
    return info.pluginName;
}

uint32_t VantorUpdateClient::installedBuildValue() const {
    const std::lock_guard<std::mutex> hold(mutex);
    return info.installedBuild;
}

bool VantorUpdateClient::alive() const {
    const std::lock_guard<std::mutex> hold(lifeGuard->mutex);
    return lifeGuard->alive;
}

} // namespace vantor::update
