/*
 * Prints a plug-in's description and program list to standard output. Both commands load the
 * plug-in through the shared setup helpers, collect the program names and then print; runInfo()
 * also applies the settings from the command line before it reports. A failed setup step returns
 * its status before anything is printed here, and the local HostedPlugin closes the plug-in on
 * each return path.
 */
#include "info_command.h"

#include "hosted_plugin.h"
#include "plugin_report.h"
#include "plugin_setup.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vantor::host {

namespace {

// Takes the plug-in by non-const reference because programName() may have to select each program
// in turn to learn its name.
std::vector<std::string> collectProgramNames(HostedPlugin& plugin) {
    std::vector<std::string> names;
    for (int i = 0; i < plugin.numPrograms(); ++i) {
        names.push_back(plugin.programName(i));
    }
    return names;
}

void printProgramList(const std::vector<std::string>& names, int current) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Marks the current program with a star and pads the others with a space, so the columns
        // stay aligned. Numbering starts at 0, like the plug-in's own indices.
        const char marker = static_cast<int>(i) == current ? '*' : ' ';
        std::printf("  %c%4zu  %s\n", marker, i, names[i].c_str());
    }
}

// Shows each parameter twice: as the text the plug-in formats, and as the raw number that
// parameter() returns.
void printParameters(const HostedPlugin& plugin) {
    std::printf("parameters   %d\n", plugin.numParams());
    std::printf("  %4s  %-10s %-24s %-8s %s\n", "id", "name", "display", "label", "value");
    for (int i = 0; i < plugin.numParams(); ++i) {
        std::printf("  %4d  %-10s %-24s %-8s %.6g\n", i, plugin.parameterName(i).c_str(),
                    plugin.parameterDisplay(i).c_str(), plugin.parameterLabel(i).c_str(),
                    static_cast<double>(plugin.parameter(i)));
    }
}

} // namespace

// Reads the state file before loading the plug-in, so a state that cannot be read ends the command
// without running any plug-in code.
HostStatus runInfo(const CommandLine& line) {
    std::vector<char> state;
    HostStatus status = readRequestedState(line, state);
    if (!status.ok()) {
        return status;
    }
    HostedPlugin plugin;
    status = loadRequestedPlugin(line, plugin);
    if (!status.ok()) {
        return status;
    }
    // Names first: a plug-in that cannot name programs by index is stepped through them, which
    // would overwrite the settings applied below.
    const std::vector<std::string> programNames = collectProgramNames(plugin);
    status = applySettings(plugin, line, state);
    if (!status.ok()) {
        return status;
    }

    // Everything from here on is queried after the settings were applied, so the parameter values
    // and the current program reflect them. Only the program names are from before.
    std::printf("plug-in      %s\n", plugin.path().c_str());
    std::printf("name         %s\n", plugin.effectName().c_str());
    std::printf("vendor       %s\n", plugin.vendorString().c_str());
    std::printf("product      %s\n", plugin.productString().c_str());
    // Prints two versions because they come from separate places, the plug-in's answer to a
    // request and a descriptor field, and need not agree.
    std::printf("version      %ld (descriptor %d)\n", static_cast<long>(plugin.vendorVersion()),
                plugin.version());
    std::printf("unique id    %s\n", uniqueIdText(plugin.uniqueId()).c_str());
    std::printf("VST version  %ld\n", static_cast<long>(plugin.vstVersion()));
    std::printf("category     %s\n", categoryText(plugin.category()).c_str());
    std::printf("flags        %s\n", flagsText(plugin.flags()).c_str());
    std::printf("channels     %d in, %d out\n", plugin.numInputs(), plugin.numOutputs());
    std::printf("latency      %d samples\n", plugin.initialDelay());
    printParameters(plugin);
    std::printf("programs     %d (current %d)\n", plugin.numPrograms(), plugin.currentProgram());
    printProgramList(programNames, plugin.currentProgram());
    return {};
}

// Applies no settings, so the star marks the program that is current after loading and collecting
// the names.
HostStatus runPrograms(const CommandLine& line) {
    HostedPlugin plugin;
    HostStatus status = loadRequestedPlugin(line, plugin);
    if (!status.ok()) {
        return status;
    }
    const std::vector<std::string> names = collectProgramNames(plugin);
    std::printf("%s: %d programs (* current)\n", plugin.effectName().c_str(), plugin.numPrograms());
    printProgramList(names, plugin.currentProgram());
    return {};
}

} // namespace vantor::host
