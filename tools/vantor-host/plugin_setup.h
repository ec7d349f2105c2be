#pragma once
// Bringing a plug-in into the state the command line asks for: find and load it, then apply
// --state, --program and --param in that order (each may override the one before).

#include "command_line.h"
#include "host_status.h"
#include "hosted_plugin.h"

#include <string>
#include <vector>

namespace vantor::host {

// --plugin, or the first default location that exists.
HostStatus loadRequestedPlugin(const CommandLine& line, HostedPlugin& plugin);

// Reads --state's file, if any, before the plug-in is touched.
HostStatus readRequestedState(const CommandLine& line, std::vector<char>& state);

// Applies the state (if not empty), the program and the parameters.
HostStatus applySettings(HostedPlugin& plugin, const CommandLine& line,
                         const std::vector<char>& state);

// The index of a program given as its index or its exact name, or a failure.
HostStatus resolveProgram(HostedPlugin& plugin, const std::string& text, int& index);

// The index of a parameter given as its id or its name, or a failure.
HostStatus resolveParameter(const HostedPlugin& plugin, const std::string& text, int& index);

// A normalized value 0..1 from text, or a failure naming the parameter.
HostStatus parseNormalizedValue(const std::string& text, const std::string& parameter,
                                float& value);

} // namespace vantor::host
