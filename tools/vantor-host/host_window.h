#pragma once
// vantor-host's own top-level window, the one the editor is embedded in, as a DAW's plug-in
// window would be. The host may wait for its events (it is the host's loop, not the plug-in's).
// One thread only: the thread that opened it.

#include <cstdint>
#include <string>

namespace vantor::host {

class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // A mapped top-level window on the display named by DISPLAY; false with `error` set when
    // the display cannot be reached.
    bool open(int width, int height, const char* title, std::string& error);
    void close();
    // The window id handed to the plug-in as its parent.
    uintptr_t handle() const;

    void resize(int width, int height);
    // Takes in the window's events, waiting at most `timeoutMs` for the first.
    void waitForEvents(int timeoutMs);
    // The window manager asked to close the window, or the display went away.
    bool closeRequested() const;

    // What the window shows (the editor included) as a PNG file.
    bool writePng(const std::string& path, std::string& error) const;

private:
    struct State;
    State* state = nullptr;
};

} // namespace vantor::host
