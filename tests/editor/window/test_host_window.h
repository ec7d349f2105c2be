#pragma once
// The host side of the window tests: a top-level window made with Xlib, as many hosts make
// theirs, with a process-wide Xlib error handler that counts what reaches it; and a separate XCB
// connection that looks at the window tree and injects pointer and key input through XTEST.

#include <cstdint>
#include <string>
#include <vector>

// Xlib stays out of this header: its macros clash with the test framework's names.
struct _XDisplay;
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace vantor::test {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TestHostWindow {
public:
    TestHostWindow();
    ~TestHostWindow();
    TestHostWindow(const TestHostWindow&) = delete;
    TestHostWindow& operator=(const TestHostWindow&) = delete;

    // Connects both ways and maps a top-level window of the given size at (0, 0). `nested`: the
    // editor's parent is a window inside it that fills it, as in hosts that embed the editor in
    // a widget of their plug-in window.
    bool open(int width, int height, bool nested = false);
    xcb_window_t parent() const { return static_cast<xcb_window_t>(editorParent); }
    xcb_window_t topLevel() const { return static_cast<xcb_window_t>(hostWindow); }
    void* parentHandle() const {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(editorParent));
    }
    void destroyParent();
    // The host's close and reopen of its plug-in window: an unmap, and a map request (which a
    // window manager turns into a map of its own).
    void unmapTopLevel();
    void mapTopLevel();

    // Errors delivered to the process-wide Xlib handler since the process started.
    static int xlibErrors();
    // Lets the Xlib connection take in what the server sent (errors reach the handler here).
    void syncHost();

    std::vector<xcb_window_t> childrenOf(xcb_window_t window);
    // 0 when the window does not exist.
    xcb_window_t parentOf(xcb_window_t window);
    xcb_window_t rootWindow() const { return root; }
    WindowGeometry geometryOf(xcb_window_t window);
    bool isMapped(xcb_window_t window);
    // Mapped, and every window above it too.
    bool isViewable(xcb_window_t window);
    // The pixel at (x, y) of a viewable window, 0xRRGGBB; 0 when it cannot be read.
    uint32_t pixelAt(xcb_window_t window, int x, int y);
    xcb_window_t inputFocus();
    std::string nameOf(xcb_window_t window);

    // XTEST input, positions relative to `window`.
    void movePointer(xcb_window_t window, int x, int y);
    void pressButton(int button);
    void releaseButton(int button);
    void click(xcb_window_t window, int x, int y, int button);
    void tapKey(uint32_t keysym);
    // Presses and releases the physical key `keycode`, inside Shift when `shifted`: the key a
    // user presses, whatever the layout puts on it.
    void tapKeycode(uint8_t keycode, bool shifted);

private:
    void fake(uint8_t type, uint8_t detail, int16_t rootX = 0, int16_t rootY = 0);
    // A round trip, so that the server has acted on everything sent so far.
    void roundTrip();

    _XDisplay* display = nullptr;
    unsigned long hostWindow = 0;   // an Xlib Window, the top-level
    unsigned long editorParent = 0; // the top-level, or the window nested in it
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t* keySymbols = nullptr;
};

} // namespace vantor::test
