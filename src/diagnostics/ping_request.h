#pragma once
// Everything one diagnostic ping needs, copied out of the report, so that the worker thread
// that sends it shares nothing with the plug-in instance and may outlive it.
//
// The worker needs no reference on the plug-in module: the module is linked never to be
// unmapped (-z nodelete), so its code stays in place for a worker still running after the host
// has closed the plug-in.

#include <string>

namespace vantor::diagnostics {

struct PingRequest {
    std::string pluginName;
    std::string version;
    std::string host;
    std::string relay;      // may be empty: then nothing goes to a relay
    std::string machineId;  // computeMachineId
    std::string reportId;   // the report this ping announces
    std::string shieldText; // jsonEscape of the fault-log tail
    bool developerMode = false;
    bool allowed = false; // the cooldown's answer for this report
};

} // namespace vantor::diagnostics
