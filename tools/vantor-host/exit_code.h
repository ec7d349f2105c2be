#pragma once
// Exit codes of vantor-host. Scripts branch on them, so each kind of failure keeps its number.

namespace vantor::host {

enum class ExitCode : int {
    kSuccess = 0,
    // The render started but could not be finished (processing or write failure).
    kRenderFailed = 1,
    // The command line itself is wrong: unknown command or option, malformed number.
    kUsage = 2,
    // An input, output or state file is missing, unreadable, unwritable or of an unusable format.
    kFileError = 3,
    // The plug-in file is missing, cannot be loaded or is not a VST 2.x plug-in.
    kNotAPlugin = 4,
    // A program or parameter the plug-in does not have, or a value outside 0..1.
    kBadSetting = 5,
    // The plug-in rejected a saved state or cannot save or load one.
    kStateRejected = 6,
    // Stopped by Ctrl-C or a termination request (the shell's convention: 128 + SIGINT).
    kInterrupted = 130,
};

constexpr int toInt(ExitCode code) {
    return static_cast<int>(code);
}

} // namespace vantor::host
