/*
 * Turns the plug-in part of a parsed command line into a loaded and configured plug-in, reporting
 * failures as a HostStatus. A caller reads the state first, then loads the plug-in, then applies
 * the settings; the state vector carries the result of the first step to the last, and an empty
 * one means that no state was asked for. applySettings leans on the two resolvers, which turn an
 * index or a name into an index below the plug-in's own count, and on the value parser. Both
 * resolvers treat text made of digits alone as an index and never as a name.
 */
#include "plugin_setup.h"

#include "host_files.h"
#include "plugin_locator.h"
#include "state_file.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace vantor::host {

namespace {

// Hosts show program names of at most this many characters.
constexpr std::size_t kProgramNameCharacters = vst2::kMaxProgramNameLength - 1;

// Succeeds only when the whole text is one decimal number that fits an int. from_chars stops at
// the first character it cannot use, so "12x" leaves rest short of end and fails, and a number too
// large for int fails through error.
bool parseIndex(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && rest == end;
}

// Decides between index and name. "-1" and "1.5" contain other characters, so they are looked up
// as names; empty text is no number either.
bool allDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

} // namespace

// An explicit path is checked before loading so that a missing file, something that is no regular
// file and an unreadable file get separate messages. The default path gets no such check here: an
// empty answer from findDefaultPlugin means nothing was found, and the failure then lists the
// candidates.
HostStatus loadRequestedPlugin(const CommandLine& line, HostedPlugin& plugin) {
    std::string path = line.pluginPath;
    if (path.empty()) {
        path = findDefaultPlugin();
        if (path.empty()) {
            std::string searched;
            for (const std::string& candidate : pluginCandidates()) {
                searched += "\n  " + candidate;
            }
            return HostStatus::failure(
                ExitCode::kNotAPlugin,
                std::string("no ") + kPluginFileName +
                    " found; give one with --plugin PATH. Searched:" + searched);
        }
    } else {
        switch (checkReadableFile(path)) {
        case FileCheck::kReadable:
            break;
        case FileCheck::kMissing:
            return HostStatus::failure(ExitCode::kNotAPlugin,
                                       "plug-in file '" + path + "' does not exist");
        case FileCheck::kNotAFile:
            return HostStatus::failure(ExitCode::kNotAPlugin,
                                       "plug-in '" + path + "' is not a regular file");
        case FileCheck::kUnreadable:
            return HostStatus::failure(ExitCode::kNotAPlugin, "cannot read plug-in file '" + path +
                                                                  "': " + lastSystemError());
        }
    }
    return plugin.load(path);
}

HostStatus readRequestedState(const CommandLine& line, std::vector<char>& state) {
    state.clear();
    if (line.stateFile.empty()) {
        return {};
    }
    HostStatus status = readStateFile(line.stateFile, state);
    // Empty bytes stand for "no state" in applySettings, so an empty file has to fail here;
    // otherwise --state would be skipped without a word.
    if (status.ok() && state.empty()) {
        return HostStatus::failure(ExitCode::kStateRejected,
                                   "state file '" + line.stateFile + "' is empty");
    }
    return status;
}

HostStatus resolveProgram(HostedPlugin& plugin, const std::string& text, int& index) {
    const int count = plugin.numPrograms();
    if (count <= 0) {
        return HostStatus::failure(ExitCode::kBadSetting, "the plug-in has no programs");
    }
    if (allDigits(text)) {
        // Too many digits for an int and an index past the end give the same message. With 16
        // programs, "15" passes, while "16" is refused with the range 0 to 15.
        if (!parseIndex(text, index) || index >= count) {
            return HostStatus::failure(ExitCode::kBadSetting, "program index " + text +
                                                                  " is out of range: the plug-in "
                                                                  "has programs 0 to " +
                                                                  std::to_string(count - 1));
        }
        return {};
    }
    // Names reach the host cut to the VST limit, so a longer name matches on that limit.
    const std::string wanted =
        text.size() > kProgramNameCharacters ? text.substr(0, kProgramNameCharacters) : text;
    // With duplicate names the lowest index wins; the others can be reached by index.
    for (int i = 0; i < count; ++i) {
        if (plugin.programName(i) == wanted) {
            index = i;
            return {};
        }
    }
    return HostStatus::failure(ExitCode::kBadSetting,
                               "no program named '" + text +
                                   "' (names are matched exactly; 'vantor-host programs' lists "
                                   "them)");
}

// Works like resolveProgram but compares the full text, without cutting it to a length.
HostStatus resolveParameter(const HostedPlugin& plugin, const std::string& text, int& index) {
    const int count = plugin.numParams();
    if (allDigits(text)) {
        if (!parseIndex(text, index) || index >= count) {
            return HostStatus::failure(ExitCode::kBadSetting, "parameter id " + text +
                                                                  " is out of range: the plug-in "
                                                                  "has ids 0 to " +
                                                                  std::to_string(count - 1));
        }
        return {};
    }
    for (int i = 0; i < count; ++i) {
        if (plugin.parameterName(i) == text) {
            index = i;
            return {};
        }
    }
    return HostStatus::failure(ExitCode::kBadSetting,
                               "no parameter named '" + text +
                                   "' (names are matched exactly; 'vantor-host info' lists "
                                   "them)");
}

HostStatus parseNormalizedValue(const std::string& text, const std::string& parameter,
                                float& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "nan" and "inf". NaN compares false with both limits, so isfinite is
    // what stops it. Trailing text such as "0.5dB" fails because rest is not at end.
    if (text.empty() || error != std::errc{} || rest != end || !std::isfinite(value) ||
        value < 0.0f || value > 1.0f) {
        return HostStatus::failure(ExitCode::kBadSetting,
                                   "value for " + parameter +
                                       " must be a normalized number from 0 to 1, not '" + text +
                                       "'");
    }
    return {};
}

HostStatus applySettings(HostedPlugin& plugin, const CommandLine& line,
                         const std::vector<char>& state) {
    // Saving needs chunks as much as loading does, so --save-state is refused here, before any
    // time is spent on rendering.
    if (!state.empty() || !line.saveStateFile.empty()) {
        if (!plugin.hasFlag(vst2::effFlagsProgramChunks)) {
            return HostStatus::failure(ExitCode::kStateRejected,
                                       "the plug-in keeps no state chunk, so --state and "
                                       "--save-state cannot be used with it");
        }
    }
    if (!state.empty() && !plugin.loadState(state)) {
        return HostStatus::failure(ExitCode::kStateRejected,
                                   "the plug-in rejected the state in '" + line.stateFile +
                                       "' (it is damaged or belongs to another plug-in)");
    }
    // Done after the state is loaded; in the reverse order the state could undo the program the
    // user named.
    if (!line.program.empty()) {
        int index = 0;
        HostStatus status = resolveProgram(plugin, line.program, index);
        if (!status.ok()) {
            return status;
        }
        plugin.selectProgram(index);
    }
    // Resolve every --param before applying any, so a bad one leaves the plug-in as it was.
    std::vector<std::pair<int, float>> assignments;
    for (const ParameterSetting& setting : line.parameters) {
        int index = 0;
        HostStatus status = resolveParameter(plugin, setting.target, index);
        if (!status.ok()) {
            return status;
        }
        float value = 0.0f;
        status = parseNormalizedValue(setting.value, setting.target, value);
        if (!status.ok()) {
            return status;
        }
        assignments.emplace_back(index, value);
    }
    // Values go in following the order of line.parameters, so when one parameter is listed twice,
    // the later value is set last and stays.
    for (const auto& [index, value] : assignments) {
        plugin.setParameter(index, value);
    }
    return {};
}

} // namespace vantor::host
