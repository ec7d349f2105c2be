#pragma once
// The outcome of a host step: success, or an exit code with a message the user can act on.
// Steps return it instead of throwing so that every failure reaches main() with its exit code.

#include "exit_code.h"

#include <string>
#include <utility>

namespace vantor::host {

class HostStatus {
public:
    HostStatus() = default;

    static HostStatus failure(ExitCode code, std::string message) {
        HostStatus status;
        status.exitCode = code;
        status.text = std::move(message);
        return status;
    }

    bool ok() const { return exitCode == ExitCode::kSuccess; }
    ExitCode code() const { return exitCode; }
    const std::string& message() const { return text; }

private:
    ExitCode exitCode = ExitCode::kSuccess;
    std::string text;
};

} // namespace vantor::host
