#pragma once
// Starting outside programs without ever waiting for them: the file manager for a folder, a web
// page in the browser, a helper command, the suite's updater from the file it was checked in.
//
// Linux: posix_spawn/posix_spawnp, never a shell; every argument is its own entry. Each program
// is started through util-linux's `setsid --fork` (at its fixed place, never looked up on PATH),
// which forks the program into a session of its own and exits at once: the program is then a
// child of init (or of the desktop's subreaper), not of the host, so a program that outlives
// the editor, or the host's whole session, never becomes a zombie of the host's. Only the
// short-lived intermediate is our child; StartedPrograms reaps it with waitpid(pid, WNOHANG),
// from its owner's idle service and at teardown. Where setsid is missing the program is
// started directly and reaped the same way.
//
// The programs read /dev/null and write to /dev/null, so nothing of theirs reaches the host's
// terminal; they inherit no other descriptor of the host's (whatever the host opened without
// close-on-exec), except the program file they are started from; and they start with the
// default signal dispositions and an empty signal mask, whatever the host blocks or catches.
// Windows: CreateProcessW from the path of the held program file (program_file.h), without a
// console and without inherited handles, the arguments written into one command line by the
// documented splitting rules (shared/windows_command_line.h); folders and addresses go to the
// shell's "open" verb (ShellExecuteW). Windows keeps no child to reap.
// Held by value by the part that starts them; UI thread only.

#include "platform/program_file.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::platform {

// The desktop's opener for folders and addresses.
inline constexpr const char* kDesktopOpener = "xdg-open";

class StartedPrograms {
public:
    StartedPrograms() = default;
    ~StartedPrograms();
    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    // `program` is a path (started as it is) or a bare name (looked up on PATH); `arguments`
    // follow it as separate entries. False when nothing could be started.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // Starts the program from the copy `program` holds (program_file.h), through its descriptor
    // (/proc/self/fd/3 in the child), so the bytes that were checked are the ones that run,
    // whatever lies under the program's path by now.
    // argv[0] is `displayName` where the program is started directly.
    bool start(const ProgramFile& program, std::string_view displayName,
               const std::vector<std::string>& arguments);
    // Opens a folder or an address with the desktop's opener, as its one argument.
    bool open(const std::string& folderOrAddress);
    // open() for an http or https address; anything else (another scheme, a space or a control
    // character in it) is refused and starts nothing.
    bool openWebAddress(const std::string& address);

    // Collects every started child that has ended; never waits.
    void reapEnded();
    // reapEnded, retried for at most `limitMs` while children are left. For teardown: the
    // intermediates end within moments of their start.
    void reapWithin(int limitMs);

    std::size_t running() const { return count; }

private:
    bool spawn(const std::string& program, std::string_view displayName,
               const std::vector<std::string>& arguments, bool searchPath, int keptDescriptor);

    static constexpr std::size_t kCapacity = 16;
    int pids[kCapacity] = {};
    std::size_t count = 0;
};

} // namespace vantor::platform
