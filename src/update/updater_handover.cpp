#include "update/updater_handover.h"

#include "platform/file_presence.h"
#include "platform/module_path.h"
#include "platform/signature_check.h"
#include "platform/user_folders.h"
#include "update/update_files.h"
#include "update/updater_download.h"
#include "update/updater_verification.h"

namespace vantor::update {

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool findSignedCandidate(std::string_view pluginFolder, const UpdateSources& sources,
                         platform::ProgramFile& updater) {
    for (const std::string& candidate : updaterCandidates(pluginFolder, sources)) {
        if (platform::pathExists(candidate) &&
            openSignedProgram(candidate, sources.updaterPublicKey, updater)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string pluginFolderOf(std::string_view pluginPath) {
    const std::size_t separator = pluginPath.find_last_of("/\\");
    if (separator == std::string_view::npos) {
        return std::string(pluginPath);
    }
    return std::string(pluginPath.substr(0, separator));
}

bool isDeveloperBuildFolder(std::string_view folder) {
    constexpr std::string_view kDev = "dev";
    if (folder.size() < kDev.size() + 1) {
        return false;
    }
    const std::string_view tail = folder.substr(folder.size() - kDev.size() - 1);
    if (tail[0] != '/' && tail[0] != '\\') {
        return false;
    }
    for (std::size_t i = 0; i < kDev.size(); ++i) {
        if (lowered(tail[i + 1]) != kDev[i]) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> updaterCandidates(std::string_view pluginFolder,
                                           const UpdateSources& sources) {
    std::vector<std::string> candidates;
    if (!pluginFolder.empty() && !isDeveloperBuildFolder(pluginFolder)) {
        candidates.push_back(platform::joinPath(pluginFolder, kUpdaterFileName));
    }
    candidates.push_back(platform::joinPath(sources.systemVstFolder, kUpdaterFileName));
    const std::string workspaceUpdater = developerWorkspaceFile(kUpdaterFileName);
    if (!workspaceUpdater.empty()) {
        candidates.push_back(workspaceUpdater);
    }
    candidates.push_back(kUpdaterFileName);
    candidates.push_back(platform::joinPath(sources.systemVst3Folder, kUpdaterFileName));
    return candidates;
}

std::vector<std::string> updaterArguments(std::string_view pluginFolder,
                                          std::string_view hostExecutable) {
    std::vector<std::string> arguments;
    if (!pluginFolder.empty()) {
        arguments.insert(arguments.end(), {"--seed-dir", std::string(pluginFolder)});
    }
    if (!hostExecutable.empty()) {
        arguments.insert(arguments.end(), {"--relaunch", std::string(hostExecutable)});
    }
    return arguments;
}

bool findTrustedUpdater(const UpdateInfo& info, const UpdateSources& sources,
                        platform::ProgramFile& updater) {
    const std::string folder = pluginFolderOf(info.pluginPath);
    // Without the suite's key nothing could ever verify: nothing is looked for or fetched.
    return platform::isP256PublicKeyForm(sources.updaterPublicKey) &&
           (findSignedCandidate(folder, sources, updater) ||
            fetchSignedUpdater(sources, releaseBaseUrl(), updater));
}

HandOverOutcome startHandOver(const platform::ProgramFile* updater, const UpdateInfo& info,
                              const UpdateSources& sources, platform::StartedPrograms& programs) {
    if (updater != nullptr && updater->isOpen()) {
        const bool started = programs.start(
            *updater, kUpdaterFileName,
            updaterArguments(pluginFolderOf(info.pluginPath), platform::processExecutablePath()));
        return started ? HandOverOutcome::UpdaterStarted : HandOverOutcome::UpdaterFailedToStart;
    }
    return programs.openWebAddress(sources.repositoryPage) ? HandOverOutcome::RepositoryOpened
                                                           : HandOverOutcome::NothingOpened;
}

HandOverOutcome handOverToUpdater(const UpdateInfo& info, const UpdateSources& sources,
                                  platform::StartedPrograms& programs) {
    platform::ProgramFile updater;
    const bool found = findTrustedUpdater(info, sources, updater);
    return startHandOver(found ? &updater : nullptr, info, sources, programs);
}

} // namespace vantor::update
