#pragma once
// `vantor-host editor`: the plug-in's editor in a window of the host's own, embedded exactly as
// a DAW embeds it (effEditGetRect, effEditOpen with the window, effEditIdle every 25 ms, resized
// on audioMasterSizeWindow), optionally with audio running and a screenshot taken.

#include "command_line.h"
#include "host_status.h"

namespace vantor::host {

HostStatus runEditor(const CommandLine& line);

} // namespace vantor::host
