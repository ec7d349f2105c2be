// vantor-host: a command-line VST 2.x host for rendering, inspecting and auditioning plug-ins.

#include "command_line.h"
#include "editor_command.h"
#include "host_files.h"
#include "info_command.h"
#include "render_command.h"
#include "usage_text.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using vantor::host::Command;
using vantor::host::CommandLine;
using vantor::host::HostStatus;

HostStatus printHelp(const CommandLine& /*line*/) {
    std::fputs(vantor::host::usageText().c_str(), stdout);
    return {};
}

HostStatus printVersion(const CommandLine& /*line*/) {
    std::printf("vantor-host %s\n", VANTOR_HOST_VERSION);
    return {};
}

struct CommandRunner {
    Command command;
    HostStatus (*run)(const CommandLine& line);
};

constexpr std::array kRunners{
    CommandRunner{Command::kHelp, printHelp},
    CommandRunner{Command::kVersion, printVersion},
    CommandRunner{Command::kInfo, vantor::host::runInfo},
    CommandRunner{Command::kPrograms, vantor::host::runPrograms},
    CommandRunner{Command::kRender, vantor::host::runRender},
    CommandRunner{Command::kEditor, vantor::host::runEditor},
};

int finish(const HostStatus& status) {
    if (!status.ok()) {
        std::fflush(stdout);
        std::fprintf(stderr, "vantor-host: %s\n", status.message().c_str());
    }
    return vantor::host::toInt(status.code());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = vantor::host::commandArguments(argc, argv);
    const vantor::host::ParsedCommandLine parsed = vantor::host::parseCommandLine(args);
    if (!parsed.status.ok()) {
        return finish(parsed.status);
    }
    for (const CommandRunner& runner : kRunners) {
        if (runner.command == parsed.line.command) {
            return finish(runner.run(parsed.line));
        }
    }
    return finish(HostStatus::failure(vantor::host::ExitCode::kUsage, "command not available"));
}
