#pragma once
// Where vantor-host looks for the plug-in when --plugin is not given.

#include <string>
#include <vector>

namespace vantor::host {

#ifdef _WIN32
inline constexpr const char* kPluginFileName = "VantorDrive.dll";
#else
inline constexpr const char* kPluginFileName = "VantorDrive.so";
#endif
inline constexpr const char* kPluginEnvironmentVariable = "VANTOR_PLUGIN";

// The candidates in search order:
//  1. $VANTOR_PLUGIN;
//  2. the plug-in next to the vantor-host executable, then in <exe>/../lib/vst;
//  3. the plug-in of the build tree vantor-host was built in (while that tree exists);
//  4. the installed plug-in folders of host_files.h, the user's first.
std::vector<std::string> pluginCandidates();

// The first existing candidate, or empty.
std::string findDefaultPlugin();

} // namespace vantor::host
