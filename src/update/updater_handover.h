#pragma once
// Handing over to the suite's updater program, VantorUpdater: find an installed one, or fetch
// one, check its signature, and start it with the plug-in's folder and the host's program so
// that it can bring everything up to date and start the host again. Without a trusted updater
// the release repository page opens instead.
//
// Candidates, first that verifies wins (a candidate that fails is skipped):
// 1. beside the plug-in, unless the plug-in's folder ends in "/Dev" (any letter case): a
//    developer's build folder holds a developer's updater, which the workspace supplies;
// 2. <systemVstFolder>/VantorUpdater (/usr/lib/vst);
// 3. the developer workspace's VantorUpdater;
// 4. "VantorUpdater" in the host process's current folder;
// 5. <systemVst3Folder>/VantorUpdater (/usr/lib/vst3).
// None: fetched into the per-user folder (updater_download.h). A build without the suite's
// public key looks for none and fetches none: none could be trusted.
//
// The updater starts in a session of its own with the arguments "--seed-dir" <plug-in folder>
// (when there is one) and "--relaunch" <host executable> (when it can be read), each its own
// entry; a per-user install needs no elevation.
//
// Threads. Finding, fetching and checking the updater (findTrustedUpdater) touches only files
// and the network and runs on any thread: the editor's UPDATE runs it on a worker
// (updater_handover_job.h). Starting it (startHandOver) belongs to the UI thread, which owns the
// StartedPrograms that collects the starters.

#include "platform/started_programs.h"
#include "update/update_info.h"
#include "update/update_sources.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantor::update {

// pluginPath up to, not including, its last "/" (or "\"); the whole path when it has neither.
std::string pluginFolderOf(std::string_view pluginPath);

// Whether `folder` ends in "/Dev" or "\Dev", in any letter case.
bool isDeveloperBuildFolder(std::string_view folder);

// The installed places, in the order above.
std::vector<std::string> updaterCandidates(std::string_view pluginFolder,
                                           const UpdateSources& sources);

std::vector<std::string> updaterArguments(std::string_view pluginFolder,
                                          std::string_view hostExecutable);

enum class HandOverOutcome {
    UpdaterStarted,
    UpdaterFailedToStart, // a trusted updater that the system would not start
    RepositoryOpened,
    NothingOpened, // no trusted updater, and the repository page did not open either
};

// The first trusted installed updater, else a fetched one, opened in `updater`. Blocks for the
// download's requests; any thread.
bool findTrustedUpdater(const UpdateInfo& info, const UpdateSources& sources,
                        platform::ProgramFile& updater);

// Starts `updater` (none: nullptr) for the plug-in of `info`, or the repository page without
// one. UI thread.
HandOverOutcome startHandOver(const platform::ProgramFile* updater, const UpdateInfo& info,
                              const UpdateSources& sources, platform::StartedPrograms& programs);

// Both halves on the calling thread: the updater, or the repository page, is started by
// `programs`, which collects its starter.
HandOverOutcome handOverToUpdater(const UpdateInfo& info, const UpdateSources& sources,
                                  platform::StartedPrograms& programs);

} // namespace vantor::update
