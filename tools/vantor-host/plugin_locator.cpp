#include "plugin_locator.h"

#include "host_files.h"

#include <cstdlib>

namespace vantor::host {

std::vector<std::string> pluginCandidates() {
    std::vector<std::string> candidates;
    if (const char* fromEnvironment = std::getenv(kPluginEnvironmentVariable);
        fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        candidates.emplace_back(fromEnvironment);
    }
    for (const std::string& folder : bundledPluginFolders()) {
        candidates.push_back(folder + kPathSeparator + kPluginFileName);
    }
#ifdef VANTOR_BUILD_TREE_PLUGIN
    candidates.emplace_back(VANTOR_BUILD_TREE_PLUGIN);
#endif
    for (const std::string& folder : installedPluginFolders()) {
        candidates.push_back(folder + kPathSeparator + kPluginFileName);
    }
    return candidates;
}

std::string findDefaultPlugin() {
    for (const std::string& candidate : pluginCandidates()) {
        if (checkReadableFile(candidate) == FileCheck::kReadable) {
            return candidate;
        }
    }
    return {};
}

} // namespace vantor::host
