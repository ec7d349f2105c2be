#pragma once
// A private Xvfb for one process: started on first use on a display number it picks itself
// (-displayfd, so parallel test processes never race for one), local connections only, and
// stopped when the process ends. DISPLAY names it from then on, so the plug-in module, whose
// window connects to the display named by DISPLAY, finds it.

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace vantor::test {

// Ends a server started for the tests (SIGTERM) and collects it; -1 afterwards.
inline void stopStartedServer(pid_t& process) {
    if (process > 0) {
        ::kill(process, SIGTERM);
        int status = 0;
        while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
        }
        process = -1;
    }
}

// Big enough for the full-size editor inside a host window.
inline constexpr const char* kVirtualScreen = "1280x800x24";

class VirtualDisplay {
public:
    VirtualDisplay() { start(); }
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return !name.empty(); }
    const std::string& displayName() const { return name; }
    const std::string& failure() const { return problem; }
    // The server's process, for what it costs (benchmarks read its CPU time); -1 when not running.
    pid_t serverPid() const { return server; }

    // Stops the server in its tracks and lets it go on: a server that takes requests and
    // answers none, as one held up by a grab or a debugger does.
    void freeze() const {
        if (server > 0) {
            ::kill(server, SIGSTOP);
        }
    }
    void thaw() const {
        if (server > 0) {
            ::kill(server, SIGCONT);
        }
    }

private:
    void start() {
        int ready[2];
        if (::pipe(ready) != 0) {
            problem = "pipe failed";
            return;
        }
        server = ::fork();
        if (server == 0) {
            // A test process that dies must not leave its server behind: it would keep the
            // test runner's output pipe open and the run would never end.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kVirtualScreen,
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        if (server < 0) {
            ::close(ready[0]);
            problem = "fork failed";
            return;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        constexpr int kStartTimeoutMs = 15000;
        pollfd waitFor{ready[0], POLLIN, 0};
        while (::poll(&waitFor, 1, kStartTimeoutMs) > 0) {
            char c = 0;
            if (::read(ready[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        ::close(ready[0]);
        if (number.empty()) {
            problem = "Xvfb did not start";
            stop();
            return;
        }
        name = ":" + number;
        ::setenv("DISPLAY", name.c_str(), 1);
        xcb_connection_t* probe = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(probe) != 0) {
            problem = "Xvfb on " + name + " refuses connections";
            name.clear();
        }
        xcb_disconnect(probe);
    }

    void stop() { stopStartedServer(server); }

    pid_t server = -1;
    std::string name;
    std::string problem;
};

// The process's one virtual display.
inline VirtualDisplay& virtualDisplay() {
    static VirtualDisplay display;
    return display;
}

} // namespace vantor::test
