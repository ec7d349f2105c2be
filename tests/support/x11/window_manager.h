#pragma once
// twm, a small reparenting window manager, on the display DISPLAY names when it starts: every
// top-level window then sits in a frame of the manager's, as on a desktop. Started with a
// settings file of its own that places new windows without asking the user; stopped with the
// object. Its complaints about missing fonts go nowhere.

#include "x11/virtual_display.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace vantor::test {

class WindowManager {
public:
    WindowManager() { start(); }
    ~WindowManager() { stop(); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether the manager took over the screen (it redirects the root's map requests).
    bool running() const { return managing; }

private:
    void start() {
        char pattern[] = "/tmp/vantor-twmrc-XXXXXX";
        const int file = ::mkstemp(pattern);
        if (file < 0) {
            return;
        }
        settings = pattern;
        // Placed at once (no outline to drag), and no server grab while placing.
        const std::string text = "RandomPlacement\nNoGrabServer\n";
        const bool written =
            ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(file);
        if (!written) {
            return;
        }
        manager = ::fork();
        if (manager == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("twm", "twm", "-f", settings.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        managing = manager > 0 && waitUntilManaging();
    }

    // Until some client selects SubstructureRedirect on the root: only a window manager does.
    static bool waitUntilManaging() {
        xcb_connection_t* look = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(look)).data->root;
        bool redirected = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!redirected && xcb_connection_has_error(look) == 0 &&
               std::chrono::steady_clock::now() < end) {
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                look, xcb_get_window_attributes(look, root), nullptr);
            redirected = attributes != nullptr &&
                         (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
            std::free(attributes);
            if (!redirected) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        xcb_disconnect(look);
        return redirected;
    }

    void stop() {
        stopStartedServer(manager);
        if (!settings.empty()) {
            std::remove(settings.c_str());
        }
    }

    pid_t manager = -1;
    std::string settings;
    bool managing = false;
};

} // namespace vantor::test
