/*
 * Turns the argument list into a CommandLine plus a status. Two constant tables describe the
 * subcommands and options; parseCommandLine() looks each argument up there, checks that the option
 * fits the subcommand, and hands its value to applyOption() for range checks and storage. The
 * first error ends the parse, so the line's fields are meaningful only when the status is ok.
 * Operand counts are checked last, once the options are separated out.
 */
#include "command_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace vantor::host {

namespace {

struct CommandRow {
    std::string_view name;
    Command command;
    int minOperands;
    int maxOperands;
};

// The two numbers are the fewest and most operands. The version command has no row: it is reached
// through --version, and a plain "version" is an unknown command.
constexpr std::array kCommands{
    CommandRow{"help", Command::kHelp, 0, 0},         CommandRow{"info", Command::kInfo, 0, 0},
    CommandRow{"programs", Command::kPrograms, 0, 0}, CommandRow{"render", Command::kRender, 1, 2},
    CommandRow{"editor", Command::kEditor, 0, 0},
};

// Which subcommands take an option, as bits of `commandBit`.
constexpr unsigned commandBit(Command command) {
    // A command whose enumerator is 3 gets 1 << 3 = 8. Enumerator values must stay below the bit
    // width of unsigned, or the shift is undefined.
    return 1u << static_cast<unsigned>(command);
}
constexpr unsigned kPluginCommands = commandBit(Command::kInfo) | commandBit(Command::kPrograms) |
                                     commandBit(Command::kRender) | commandBit(Command::kEditor);
// Leaves out "programs", which therefore accepts --plugin and no other option from the table.
constexpr unsigned kSetupCommands =
    commandBit(Command::kInfo) | commandBit(Command::kRender) | commandBit(Command::kEditor);
constexpr unsigned kRenderOnly = commandBit(Command::kRender);
constexpr unsigned kEditorOnly = commandBit(Command::kEditor);

// applyOption() switches over these without a default, so an id that has a table row but no case
// there would be accepted and silently ignored.
enum class OptionId {
    kPlugin,
    kBlock,
    kProgram,
    kParam,
    kState,
    kSaveState,
    kTail,
    kRate,
    kEncoding,
    kNoProgress,
    kFeed,
    kScreenshot,
    kAfter,
};

struct OptionRow {
    std::string_view name;
    OptionId id;
    bool takesValue;
    unsigned commands;
};

constexpr std::array kOptions{
    OptionRow{"--plugin", OptionId::kPlugin, true, kPluginCommands},
    OptionRow{"--block", OptionId::kBlock, true, kRenderOnly},
    OptionRow{"--program", OptionId::kProgram, true, kSetupCommands},
    OptionRow{"--param", OptionId::kParam, true, kSetupCommands},
    OptionRow{"--state", OptionId::kState, true, kSetupCommands},
    OptionRow{"--save-state", OptionId::kSaveState, true, kRenderOnly},
    OptionRow{"--tail", OptionId::kTail, true, kRenderOnly},
    OptionRow{"--rate", OptionId::kRate, true, kRenderOnly},
    OptionRow{"--encoding", OptionId::kEncoding, true, kRenderOnly},
    OptionRow{"--no-progress", OptionId::kNoProgress, false, kRenderOnly},
    OptionRow{"--feed", OptionId::kFeed, true, kEditorOnly},
    OptionRow{"--screenshot", OptionId::kScreenshot, true, kEditorOnly},
    OptionRow{"--after", OptionId::kAfter, true, kEditorOnly},
};

HostStatus usageError(std::string message) {
    return HostStatus::failure(ExitCode::kUsage,
                               std::move(message) + " (see 'vantor-host --help')");
}

// The result points into the constant table, so it stays valid for the whole run; null means no
// such command.
const CommandRow* findCommand(std::string_view name) {
    for (const CommandRow& row : kCommands) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Names must match in full, without abbreviations: "--prog" does not find "--program".
const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& row : kOptions) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// Requires the number to fill the whole text: "512x" stops at the x and fails, as do an empty
// text, a leading space or plus sign, and a value too large for int.
bool parseInteger(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && rest == end;
}

// from_chars also accepts "inf" and "nan". The finite check matters most for nan, which would slip
// past the caller's range test because each comparison with it is false.
bool parseSeconds(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && rest == end && std::isfinite(value);
}

// Some cases parse straight into the line before checking the range, so after a failure a field
// may hold the rejected value.
HostStatus applyOption(const OptionRow& option, const std::string& value, CommandLine& line) {
    switch (option.id) {
    case OptionId::kPlugin:
        line.pluginPath = value;
        break;
    case OptionId::kBlock:
        if (!parseInteger(value, line.blockSize) || line.blockSize < 1 ||
            line.blockSize > kMaxBlockSize) {
            return usageError("--block needs a whole number of samples from 1 to " +
                              std::to_string(kMaxBlockSize) + ", not '" + value + "'");
        }
        break;
    case OptionId::kProgram:
        if (value.empty()) {
            return usageError("--program needs a program index or name");
        }
        line.program = value;
        break;
    case OptionId::kParam: {
        // Splits at the first equals sign, so "Mode=a=b" gives the name "Mode" and the value
        // "a=b". An empty name is refused, but "Mode=" passes with an empty value.
        const std::size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) {
            return usageError("--param needs ID=VALUE or NAME=VALUE, not '" + value + "'");
        }
        // Repeated --param options add up in the order given, whereas repeating another value
        // option replaces its earlier value.
        line.parameters.push_back({value.substr(0, equals), value.substr(equals + 1)});
        break;
    }
    case OptionId::kState:
        line.stateFile = value;
        break;
    case OptionId::kSaveState:
        line.saveStateFile = value;
        break;
    case OptionId::kTail:
        if (!parseSeconds(value, line.tailSeconds) || line.tailSeconds < 0.0 ||
            line.tailSeconds > kMaxTailSeconds) {
            return usageError("--tail needs seconds from 0 to " +
                              std::to_string(static_cast<int>(kMaxTailSeconds)) + ", not '" +
                              value + "'");
        }
        break;
    case OptionId::kRate: {
        // A local keeps a rejected number out of demoRate, which parseCommandLine() later tests to
        // see whether --rate was given.
        int rate = 0;
        if (!parseInteger(value, rate) || rate < kMinSampleRate || rate > kMaxSampleRate) {
            return usageError("--rate needs a sample rate in Hz from " +
                              std::to_string(kMinSampleRate) + " to " +
                              std::to_string(kMaxSampleRate) + ", not '" + value + "'");
        }
        line.demoRate = rate;
        break;
    }
    case OptionId::kEncoding:
        if (value == "float") {
            line.encoding = SampleEncoding::kFloat32;
        } else if (value == "pcm24") {
            line.encoding = SampleEncoding::kPcm24;
        } else if (value == "pcm16") {
            line.encoding = SampleEncoding::kPcm16;
        } else {
            return usageError("--encoding is float, pcm24 or pcm16, not '" + value + "'");
        }
        break;
    case OptionId::kNoProgress:
        line.showProgress = false;
        break;
    case OptionId::kFeed:
        if (value.empty()) {
            return usageError("--feed needs 'demo' or an audio file");
        }
        line.feed = value;
        break;
    case OptionId::kScreenshot:
        if (value.empty()) {
            return usageError("--screenshot needs a PNG file name");
        }
        line.screenshotFile = value;
        break;
    case OptionId::kAfter:
        if (!parseInteger(value, line.screenshotAfterMs) || line.screenshotAfterMs < 0 ||
            line.screenshotAfterMs > kMaxScreenshotAfterMs) {
            return usageError("--after needs milliseconds from 0 to " +
                              std::to_string(kMaxScreenshotAfterMs) + ", not '" + value + "'");
        }
        break;
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    if (args.empty()) {
        return parsed; // no subcommand: help
    }
    // Runs before any other check, so help and version win even beside an unknown command or a bad
    // option. Position does not matter: "-h" counts here even after "--" or where an option's
    // value would stand.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.command = Command::kHelp;
            return parsed;
        }
        if (arg == "--version") {
            line.command = Command::kVersion;
            return parsed;
        }
    }

    const CommandRow* command = findCommand(args.front());
    if (command == nullptr) {
        parsed.status = usageError("unknown command '" + args.front() + "'");
        return parsed;
    }
    line.command = command->command;

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument count as operands, being shorter than two characters.
        // After "--", so does everything else, which allows file names that start with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Without an equals sign this is npos, and substr() then returns the whole argument.
        // "--block=256" gives the name "--block" and leaves "256" for the value.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionRow* option = findOption(name);
        if (option == nullptr) {
            parsed.status = usageError("unknown option '" + name + "'");
            return parsed;
        }
        if ((option->commands & commandBit(line.command)) == 0) {
            parsed.status = usageError(name + " does not apply to '" + args.front() + "'");
            return parsed;
        }
        std::string value;
        if (option->takesValue) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like and moves the index past it: in
                // "--state --tail", the text "--tail" becomes the state file. With "--state=" the
                // value is empty and no argument is consumed.
                value = args[++i];
            } else {
                parsed.status = usageError(name + " needs a value");
                return parsed;
            }
        } else if (equals != std::string::npos) {
            parsed.status = usageError(name + " takes no value");
            return parsed;
        }
        parsed.status = applyOption(*option, value, line);
        if (!parsed.status.ok()) {
            return parsed;
        }
    }

    const int operandCount = static_cast<int>(line.operands.size());
    // The message can speak of an output file because "render" is the only command in the table
    // that needs an operand.
    if (operandCount < command->minOperands) {
        parsed.status = usageError("'" + args.front() + "' needs an output file");
    } else if (operandCount > command->maxOperands) {
        parsed.status = usageError("too many arguments for '" + args.front() + "'");
    } else if (line.demoRate && operandCount == 2) {
        // A second operand means an input file, which brings its own rate: "render --rate 48000
        // out.wav" passes, while the same with two files is refused.
        parsed.status =
            usageError("--rate sets the demo signal's rate; a file is rendered at its own rate");
    }
    return parsed;
}

} // namespace vantor::host
