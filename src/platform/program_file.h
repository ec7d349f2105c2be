#pragma once
// Programs that the product starts from a file it has checked first (the suite's updater).
// The file is opened once and everything after goes through that one descriptor: its bytes
// are read for the check from the descriptor, and the program is started from the same
// descriptor (/proc/self/fd/N), so nothing can put another file under the checked path between
// the check and the start.
//
// Started programs run in a session of their own, read /dev/null, and are never waited for.
// They are started through `setsid --fork` where it exists, so that the program becomes a child
// of init rather than of the host; only that short-lived intermediate is the host's child, and
// it is reaped with waitpid(WNOHANG) by reapStartedPrograms, which every start calls as well.
// Without setsid the program itself is the child and is reaped the same way.
//
// UI thread only. Every argument is its own entry; nothing passes through a shell.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::platform {

class ProgramFile {
public:
    ProgramFile() = default;
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    ProgramFile(ProgramFile&& other) noexcept;
    ProgramFile& operator=(ProgramFile&& other) noexcept;

    // Opens a regular file for reading; false (and closed) for anything else.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return descriptor >= 0; }

    // The whole content, read through the descriptor from its first byte. False on a read error
    // or when the file holds more than `maxBytes`.
    bool readContent(std::string& bytes, std::size_t maxBytes) const;

    // Lets the owner run the opened file (a fresh download is written without that right).
    bool allowOwnerToRun() const;

    // Starts the opened file as a program with `arguments` after argv[0] = `displayName`.
    // False when the program could not be started.
    bool start(std::string_view displayName, const std::vector<std::string>& arguments) const;

private:
    int descriptor = -1;
};

// Opens an http or https address with the desktop's opener (xdg-open, looked up on PATH), the
// address as its one argument. Anything that is not such an address is refused.
bool openWebAddress(const std::string& address);

// Collects every started child that has ended; never waits.
void reapStartedPrograms();
// The same, retried for at most `limitMs` while children are left: for teardown, since the
// setsid intermediates end within moments of their start.
void reapStartedProgramsWithin(int limitMs);

} // namespace vantor::platform
