#pragma once
// Runs the vantor-host binary (or another program) as a child process and captures what it
// printed.

#include <string>
#include <vector>

namespace vantor::host::test {

struct HostRun {
    int exitCode = -1; // -1 when the child did not exit normally (signal, spawn failure)
    std::string out;
    std::string err;
};

HostRun runHost(const std::vector<std::string>& args);
// The same for any program, given by its path, in this process's environment.
HostRun runProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace vantor::host::test
