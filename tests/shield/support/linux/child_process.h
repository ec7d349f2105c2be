#pragma once
// Runs a test step in a forked child, so a fault the shield fails to contain ends the child,
// not the test runner. The step returns a description of what went wrong ("" when all is
// well); the parent gets it together with how the child ended.

#include <cerrno>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor::test {

struct ChildOutcome {
    bool exited = false; // ended through _exit, not by a signal
    int exitCode = -1;
    int signal = 0; // the signal that ended it, when !exited
    std::string report;

    bool clean() const { return exited && exitCode == 0 && report.empty(); }
};

inline std::string describe(const ChildOutcome& outcome) {
    if (outcome.exited) {
        return "child exited with " + std::to_string(outcome.exitCode) + ": " + outcome.report;
    }
    return "child killed by signal " + std::to_string(outcome.signal) + ": " + outcome.report;
}

// A time limit (seconds, 0: none) turns a child that hangs into one killed by SIGALRM.
template <typename Step> ChildOutcome runInChild(Step&& step, unsigned timeLimitSeconds = 0) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {false, -1, 0, "pipe failed"};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // A child that dies of an uncontained fault is expected now and then: no core dump.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::prctl(PR_SET_DUMPABLE, 0);
        if (timeLimitSeconds != 0) {
            ::alarm(timeLimitSeconds);
        }
        const std::string report = step();
        std::size_t sent = 0;
        while (sent < report.size()) {
            const ssize_t n = ::write(channel[1], report.data() + sent, report.size() - sent);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        // No exit handlers: the test runner's state belongs to the parent.
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        outcome.report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

} // namespace vantor::test
