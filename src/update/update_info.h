#pragma once
// What the update client knows about the installation and the last valid manifest: the block
// that the update panel receives as a copy.

#include <cstdint>
#include <string>

namespace vantor::update {

struct UpdateInfo {
    std::string pluginName;       // also the key of the plug-in's manifest entry
    std::string installedVersion; // "1.2.0"
    uint32_t installedBuild = 0;
    std::string latestVersion; // of the last manifest entry that passed validation; empty before
    uint32_t latestBuild = 0;
    std::string latestNotes; // empty when that entry had none
    std::string pluginPath;  // full path of the plug-in module file
};

} // namespace vantor::update
