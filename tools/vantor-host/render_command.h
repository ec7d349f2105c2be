#pragma once
// `vantor-host render [IN] OUT`: streams a file (or the demo signal) through the plug-in.

#include "command_line.h"
#include "host_status.h"

namespace vantor::host {

HostStatus runRender(const CommandLine& line);

} // namespace vantor::host
