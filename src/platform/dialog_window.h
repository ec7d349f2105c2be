#pragma once
// A small top-level window of the plug-in's own, for dialogs drawn by the plug-in (the feedback
// message, the update panel): fixed size, titled, kept above the host's window it belongs to,
// fed with finished frames and drained of its input without blocking.
//
// Linux: an XCB connection of its own per open dialog to the display named by DISPLAY. The window
// is transient for the host's top-level window (the window manager keeps it above that window
// and groups it with it), asks to stay above, is centred over its owner unless it names its own
// place, and takes the window manager's close request as an event instead of being destroyed by
// it. A dialog that draws its own frame asks the manager for none and has its corners cut round
// with the SHAPE extension; it is moved by asking the manager (_NET_WM_MOVERESIZE), which
// follows the pointer until the button goes up.
//
// Nothing here waits for input: the caller drains nextEvent from the host's idle calls. A dialog
// is never modal in the sense of a nested event loop, since such a loop inside the host's idle
// call would freeze the host.
//
// UI thread only; starts no thread.

#include "platform/canvas.h"

#include <cstdint>

namespace vantor::platform {

enum class DialogEventKind : uint8_t {
    Expose,       // the window must be shown again
    PointerMove,  // x, y
    LeftPress,    // x, y; rootX, rootY
    LeftRelease,  // x, y
    KeyPress,     // virtualKey (Windows virtual-key code; 0 for keys without one)
    CloseRequest, // the window manager's close button or shortcut
    Destroyed,    // the window is gone (or the display); it reads as closed now
};

struct DialogEvent {
    DialogEventKind kind = DialogEventKind::Expose;
    int x = 0;
    int y = 0;
    int virtualKey = 0;
    int rootX = 0; // a press's position on the screen
    int rootY = 0;
};

// How a dialog opens: its size, its place and its outline.
struct DialogGeometry {
    int width = 0;
    int height = 0;
    // Where its top-left corner goes on the screen, as given; otherwise centred over its owner
    // (over the screen without one) and kept on the screen.
    bool placed = false;
    int left = 0;
    int top = 0;
    // A dialog that draws its own frame: corners rounded to this diameter in pixels and no
    // frame of the window manager's. 0 keeps the manager's frame and square corners.
    int cornerDiameter = 0;
};

class DialogWindow {
public:
    DialogWindow() = default;
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Creates and shows the dialog, transient for `owner` (a top-level X window id on Linux; 0
    // for none). False when the display cannot be reached; the object then stays closed.
    bool open(uintptr_t owner, const DialogGeometry& geometry, const char* title);
    // Destroys the window and its connection; harmless when closed.
    void close();
    bool isOpen() const { return state != nullptr; }
    uintptr_t nativeHandle() const;
    int width() const;
    int height() const;

    // Copies the frame (dialog-sized) to the window.
    void present(const Surface& frame);
    // The next pending event, without waiting; false when none is pending.
    bool nextEvent(DialogEvent& event);
    // Brings the dialog to the front and gives it the keyboard focus.
    void raise();
    // Hands the dialog to the window manager to follow the pointer, pressed at (rootX, rootY)
    // on the screen, until the left button goes up. Nothing happens without a manager that
    // moves windows so.
    void startMove(int rootX, int rootY);

private:
    struct State;
    State* state = nullptr;
};

} // namespace vantor::platform
