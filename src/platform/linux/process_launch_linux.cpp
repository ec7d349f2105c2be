#include "platform/clock.h"
#include "platform/process_launch.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vantor::platform {

namespace {

constexpr const char* kSessionStarter = "setsid";
constexpr const char* kForkFlag = "--fork";
constexpr const char* kNullDevice = "/dev/null";
constexpr int kReapPollMs = 2;

bool isBareName(const std::string& program) {
    return program.find('/') == std::string::npos;
}

// One spawn with the standard streams on /dev/null. `lookUp` searches PATH for `argv[0]`.
int spawnDetachedStreams(const char* file, bool lookUp, std::vector<char*>& argv) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, kNullDevice, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kNullDevice, O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, kNullDevice, O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = lookUp ? posix_spawnp(&pid, file, &actions, nullptr, argv.data(), environ)
                              : posix_spawn(&pid, file, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

std::vector<char*> argumentVector(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

StartedPrograms::~StartedPrograms() {
    reapEnded();
}

bool StartedPrograms::start(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) {
        return false;
    }
    reapEnded();
    if (count == kCapacity) {
        return false; // children that never end; starting more would only pile them up
    }
    std::vector<std::string> words{kSessionStarter, kForkFlag, program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = argumentVector(words);
    int pid = spawnDetachedStreams(kSessionStarter, true, argv);
    if (pid < 0) {
        // No setsid: the program itself, as our child.
        std::vector<std::string> direct{program};
        direct.insert(direct.end(), arguments.begin(), arguments.end());
        std::vector<char*> directArgv = argumentVector(direct);
        pid = spawnDetachedStreams(program.c_str(), isBareName(program), directArgv);
    }
    if (pid < 0) {
        return false;
    }
    pids[count++] = pid;
    return true;
}

bool StartedPrograms::open(const std::string& folderOrAddress) {
    return start(kDesktopOpener, {folderOrAddress});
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

void StartedPrograms::reapWithin(int limitMs) {
    const uint64_t end = monotonicMilliseconds() + static_cast<uint64_t>(limitMs > 0 ? limitMs : 0);
    reapEnded();
    while (count > 0 && monotonicMilliseconds() < end) {
        sleepMilliseconds(kReapPollMs);
        reapEnded();
    }
}

} // namespace vantor::platform
