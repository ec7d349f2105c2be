#pragma once
// The command line of vantor-host: one subcommand, its operands and options.
//
// Parsing checks only what can be checked without the plug-in (syntax, numbers, which options a
// subcommand takes). Program and parameter names are resolved later against the loaded plug-in.
// A new subcommand needs a `Command` value, a row in the command table of command_line.cpp, its
// options' command masks and a runner in main.cpp.

#include "host_status.h"

#include <optional>
#include <string>
#include <vector>

namespace vantor::host {

enum class Command {
    kHelp,
    kVersion,
    kInfo,
    kPrograms,
    kRender,
    kEditor,
};

enum class SampleEncoding {
    kByExtension, // 32-bit float for WAV, 24-bit integer for FLAC
    kFloat32,
    kPcm24,
    kPcm16,
};

inline constexpr int kDefaultBlockSize = 512;
inline constexpr int kMaxBlockSize = 65536;
inline constexpr double kMaxTailSeconds = 600.0;
inline constexpr int kDefaultDemoRate = 44100;
inline constexpr int kMinSampleRate = 8000;
inline constexpr int kMaxSampleRate = 384000;
inline constexpr int kDefaultScreenshotAfterMs = 500;
inline constexpr int kMaxScreenshotAfterMs = 3600000;

// One --param: the parameter (id or name) and the value as typed; both are checked once the
// plug-in is loaded, so that the message can name the plug-in's parameters.
struct ParameterSetting {
    std::string target;
    std::string value;
};

struct CommandLine {
    Command command = Command::kHelp;
    // Operands after the subcommand: render takes [IN] OUT.
    std::vector<std::string> operands;
    std::string pluginPath;
    int blockSize = kDefaultBlockSize;
    std::string program;
    std::vector<ParameterSetting> parameters;
    std::string stateFile;
    std::string saveStateFile;
    double tailSeconds = 0.0;
    std::optional<int> demoRate;
    SampleEncoding encoding = SampleEncoding::kByExtension;
    bool showProgress = true;
    // editor: "demo" or an audio file played through the plug-in while the editor is open.
    std::string feed;
    std::string screenshotFile;
    int screenshotAfterMs = kDefaultScreenshotAfterMs;
};

struct ParsedCommandLine {
    HostStatus status;
    CommandLine line;
};

// args are the words after the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

} // namespace vantor::host
