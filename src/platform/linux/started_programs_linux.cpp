#include "platform/started_programs.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantor::platform {

namespace {

// util-linux's setsid, at its fixed place: a PATH entry ahead of /usr/bin must not be able to
// stand in for it, least of all in front of the updater.
constexpr const char* kSetsidProgram = "/usr/bin/setsid";
constexpr const char* kNullDevice = "/dev/null";
constexpr const char* kOwnDescriptorFolder = "/proc/self/fd/";
// Where the child finds the one descriptor it keeps: the first after the standard streams.
constexpr int kKeptSlot = 3;

std::vector<char*> argumentVector(std::vector<std::string>& words) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The spawn's file actions and attributes: the standard streams on /dev/null, `keptDescriptor`
// (or -1) open across the exec as descriptor kKeptSlot, every other descriptor closed, a session
// of its own, and the default signal handling.
class DetachedSpawn {
public:
    explicit DetachedSpawn(int keptDescriptor) {
        actionsReady = ::posix_spawn_file_actions_init(&actions) == 0;
        attributesReady = ::posix_spawnattr_init(&attributes) == 0;
        if (!ready()) {
            return;
        }
        if (keptDescriptor >= 0) {
            // First, before the standard streams could take its number. The copy is open
            // across the exec (a dup2 onto itself clears close-on-exec too, glibc 2.29 and
            // later): a script started from it is read through it by its interpreter.
            ::posix_spawn_file_actions_adddup2(&actions, keptDescriptor, kKeptSlot);
        }
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, kNullDevice, O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kNullDevice, O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kNullDevice, O_WRONLY, 0);
        // The host's files, sockets and pipes that it opened without close-on-exec are none of
        // the program's business (glibc 2.34 and later).
        ::posix_spawn_file_actions_addclosefrom_np(&actions,
                                                   keptDescriptor >= 0 ? kKeptSlot + 1 : kKeptSlot);
        // The host may block or catch signals; the program starts with the defaults.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        ::posix_spawnattr_setsigmask(&attributes, &none);
        ::posix_spawnattr_setsigdefault(&attributes, &all);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF);
    }
    ~DetachedSpawn() {
        if (attributesReady) {
            ::posix_spawnattr_destroy(&attributes);
        }
        if (actionsReady) {
            ::posix_spawn_file_actions_destroy(&actions);
        }
    }
    DetachedSpawn(const DetachedSpawn&) = delete;
    DetachedSpawn& operator=(const DetachedSpawn&) = delete;

    bool ready() const { return actionsReady && attributesReady; }

    // The child's pid, or -1. `lookUp` searches PATH for `file`.
    pid_t run(const char* file, bool lookUp, std::vector<std::string> words) {
        if (!ready()) {
            return -1;
        }
        std::vector<char*> argv = argumentVector(words);
        pid_t pid = -1;
        const int failed =
            lookUp ? ::posix_spawnp(&pid, file, &actions, &attributes, argv.data(), environ)
                   : ::posix_spawn(&pid, file, &actions, &attributes, argv.data(), environ);
        return failed == 0 ? pid : -1;
    }

private:
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    bool actionsReady = false;
    bool attributesReady = false;
};

} // namespace

bool StartedPrograms::start(const ProgramFile& program, std::string_view displayName,
                            const std::vector<std::string>& arguments) {
    const int descriptor = program.descriptorForStart();
    if (descriptor < 0) {
        return false;
    }
    // The path is read in the child, where it names the kept copy of the descriptor.
    const std::string kept = kOwnDescriptorFolder + std::to_string(kKeptSlot);
    return spawn(kept, displayName, arguments, false, descriptor);
}

bool StartedPrograms::open(const std::string& folderOrAddress) {
    return start(kDesktopOpener, {folderOrAddress});
}

bool StartedPrograms::spawn(const std::string& program, std::string_view displayName,
                            const std::vector<std::string>& arguments, bool searchPath,
                            int keptDescriptor) {
    reapEnded();
    if (count == kCapacity) {
        return false; // children that never end; starting more would only pile them up
    }
    DetachedSpawn detached(keptDescriptor);
    pid_t pid = -1;
    if (::access(kSetsidProgram, X_OK) == 0) {
        // setsid runs its operand with execvp: a bare name is looked up there, and the
        // program's own argv[0] is `program`.
        std::vector<std::string> words{"setsid", "--fork", program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid = detached.run(kSetsidProgram, false, std::move(words));
    }
    if (pid < 0) {
        // No setsid: the program itself, as our child.
        std::vector<std::string> words{std::string(displayName)};
        words.insert(words.end(), arguments.begin(), arguments.end());
        pid = detached.run(program.c_str(), searchPath, std::move(words));
    }
    if (pid < 0) {
        return false;
    }
    pids[count++] = pid;
    return true;
}

void StartedPrograms::reapEnded() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int status = 0;
        pid_t result = 0;
        do {
            result = ::waitpid(pids[i], &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // 0: still running. -1 (ECHILD): someone else (a host that reaps every child) took it.
        if (result == 0) {
            pids[kept++] = pids[i];
        }
    }
    count = kept;
}

} // namespace vantor::platform
