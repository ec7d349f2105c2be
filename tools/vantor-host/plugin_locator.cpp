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
    const std::string exeFolder = executableFolder();
    if (!exeFolder.empty()) {
        candidates.push_back(exeFolder + "/" + kPluginFileName);
        candidates.push_back(exeFolder + "/../lib/vst/" + kPluginFileName);
    }
#ifdef VANTOR_BUILD_TREE_PLUGIN
    candidates.emplace_back(VANTOR_BUILD_TREE_PLUGIN);
#endif
    const std::string home = homeFolder();
    if (!home.empty()) {
        candidates.push_back(home + "/.vst/" + kPluginFileName);
    }
    candidates.push_back(std::string("/usr/local/lib/vst/") + kPluginFileName);
    candidates.push_back(std::string("/usr/lib/vst/") + kPluginFileName);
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
