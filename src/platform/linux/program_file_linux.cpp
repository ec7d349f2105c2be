#include "platform/program_file.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantor::platform {

namespace {

// util-linux's setsid, at its fixed place: never looked up on PATH.
constexpr const char* kSetsidProgram = "/usr/bin/setsid";

// Children not yet reaped. A handful at most: each is either a setsid intermediate, which ends
// within moments, or a program started without one.
class StartedChildren {
public:
    void add(pid_t pid) {
        const std::lock_guard<std::mutex> hold(mutex);
        reapLocked();
        if (count < kCapacity) {
            pids[count++] = pid;
        }
    }
    // Answers how many are left.
    std::size_t reap() {
        const std::lock_guard<std::mutex> hold(mutex);
        reapLocked();
        return count;
    }

private:
    void reapLocked() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const pid_t result = ::waitpid(pids[i], nullptr, WNOHANG);
            if (result == 0) {
                pids[kept++] = pids[i]; // still running
            }
        }
        count = kept;
    }

    static constexpr std::size_t kCapacity = 32;
    std::mutex mutex;
    pid_t pids[kCapacity] = {};
    std::size_t count = 0;
};

StartedChildren& startedChildren() {
    static StartedChildren children;
    return children;
}

bool setsidAvailable() {
    return ::access(kSetsidProgram, X_OK) == 0;
}

// Starts `program` (a path, or a bare name looked up on PATH when `searchPath`) detached from
// the host, with argv[0] = `displayName` and then `arguments`. `keptDescriptor` (or -1) stays
// open in the program.
bool spawnDetached(const std::string& program, std::string_view displayName,
                   const std::vector<std::string>& arguments, bool searchPath, int keptDescriptor) {
    const bool throughSetsid = setsidAvailable();
    std::vector<std::string> argv;
    if (throughSetsid) {
        // setsid runs its operand with execvp, so the program's own argv[0] is its path.
        argv = {"setsid", "--fork", program};
    } else {
        argv = {std::string(displayName)};
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string file = throughSetsid ? std::string(kSetsidProgram) : program;
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (keptDescriptor >= 0) {
        // A dup2 onto itself clears close-on-exec in the child only (glibc 2.29 and later).
        ::posix_spawn_file_actions_adddup2(&actions, keptDescriptor, keptDescriptor);
    }
    // The host may block or catch signals; the program starts with the defaults.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const bool lookUp = searchPath && !throughSetsid;
    const int result =
        lookUp ? ::posix_spawnp(&pid, file.c_str(), &actions, &attributes, pointers.data(), environ)
               : ::posix_spawn(&pid, file.c_str(), &actions, &attributes, pointers.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    startedChildren().add(pid);
    return true;
}

bool isWebAddress(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            return false;
        }
    }
    return scheme;
}

} // namespace

ProgramFile::~ProgramFile() {
    close();
}

ProgramFile::ProgramFile(ProgramFile&& other) noexcept : descriptor(other.descriptor) {
    other.descriptor = -1;
}

ProgramFile& ProgramFile::operator=(ProgramFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

bool ProgramFile::open(const std::string& path) {
    close();
    if (path.empty()) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    descriptor = fd;
    return true;
}

void ProgramFile::close() {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

bool ProgramFile::readContent(std::string& bytes, std::size_t maxBytes) const {
    bytes.clear();
    if (descriptor < 0) {
        return false;
    }
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(descriptor, chunk, sizeof chunk, offset);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            bytes.clear();
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        offset += got;
    }
}

bool ProgramFile::allowOwnerToRun() const {
    return descriptor >= 0 && ::fchmod(descriptor, S_IRWXU) == 0;
}

bool ProgramFile::start(std::string_view displayName,
                        const std::vector<std::string>& arguments) const {
    if (descriptor < 0) {
        return false;
    }
    // The path names this process's descriptor; in the child it names the inherited copy of
    // the very same open file.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    return spawnDetached(self, displayName, arguments, false, descriptor);
}

bool openWebAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        return false;
    }
    return spawnDetached("xdg-open", "xdg-open", {address}, true, -1);
}

void reapStartedPrograms() {
    startedChildren().reap();
}

void reapStartedProgramsWithin(int limitMs) {
    constexpr int kStepMs = 5;
    for (int waited = 0; startedChildren().reap() > 0 && waited < limitMs; waited += kStepMs) {
        ::usleep(kStepMs * 1000);
    }
}

} // namespace vantor::platform
