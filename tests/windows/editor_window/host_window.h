#pragma once
// The host's side of the editor window tests: a top-level window as a DAW makes one to hold a
// plug-in's editor, its message loop run by the test, and what a host can see of the window
// the plug-in puts into it.

#include <cstdint>
#include <vector>
#include <windows.h>

namespace vantor::test {

// Client pixels as the tests read them: 0xRRGGBB.
using Rgb = uint32_t;

class HostWindow {
public:
    HostWindow() = default;
    ~HostWindow() { destroy(); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // A visible frame window with a client area of width x height.
    bool open(int width, int height);
    void destroy();
    HWND handle() const { return frame; }

    // Dispatches this thread's messages for `ms`, as the host's UI loop does.
    static void pumpFor(int ms);
    // The windows whose parent is the host window.
    std::vector<HWND> children() const;

private:
    HWND frame = nullptr;
};

// The client size of a window.
SIZE clientSize(HWND window);

// The window's client as PrintWindow has it drawn into a bitmap of its own, top row first;
// empty when the capture failed.
std::vector<Rgb> capture(HWND window);
Rgb pixelOf(const std::vector<Rgb>& pixels, HWND window, int x, int y);

} // namespace vantor::test
