#pragma once
// `vantor-host info` and `vantor-host programs`: what the plug-in tells a host about itself.

#include "command_line.h"
#include "host_status.h"

namespace vantor::host {

HostStatus runInfo(const CommandLine& line);
HostStatus runPrograms(const CommandLine& line);

} // namespace vantor::host
