#pragma once
// Starting outside programs from the editor without ever waiting for them: the file manager for
// a folder, a web page in the browser, a helper command.
//
// Linux: posix_spawn/posix_spawnp, never a shell; every argument is its own entry. Each program
// is started through `setsid --fork`, which forks the program into a session of its own and
// exits at once: the program is then a child of init (or of the desktop's subreaper), not of the
// host, so a program that outlives the editor, or the host's whole session, never becomes a
// zombie of the host's. Only the short-lived intermediate is our child; StartedPrograms reaps it
// with waitpid(pid, WNOHANG), from the editor's idle pump and when the editor closes. Where
// setsid is missing the program is started directly and reaped the same way.
//
// The programs read /dev/null and write to /dev/null: nothing of theirs reaches the host's
// terminal. UI thread only.

#include <cstddef>
#include <string>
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
    // Opens a folder or an address with the desktop's opener.
    bool open(const std::string& folderOrAddress);

    // Collects every started child that has ended; never waits.
    void reapEnded();
    // reapEnded, retried for at most `limitMs` while children are left. For teardown: the
    // intermediates end within moments of their start.
    void reapWithin(int limitMs);

    std::size_t running() const { return count; }

private:
    static constexpr std::size_t kCapacity = 16;
    int pids[kCapacity] = {};
    std::size_t count = 0;
};

} // namespace vantor::platform
