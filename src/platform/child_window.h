#pragma once
// The editor's window: a child of the host's window, on a connection of its own, fed with the
// editor's finished frames and drained of its input without blocking.
//
// Linux: an XCB connection per open window to the display named by DISPLAY. XCB reports errors
// per request, so nothing here ever reaches the host's process-wide Xlib error handler. A parent
// that the host destroys takes our child with it; the window then reports Destroyed once and
// behaves as closed.
//
// Windows: a WS_CHILD window of the host's HWND, of a class of this module's own. A parent that
// the host destroys takes our child with it, as on Linux: Destroyed is reported at once.
//
// Input arrives in the editor's terms: pointer positions in window pixels, the double-click
// already told apart from a press, keys as Windows virtual-key codes (the codes the editor's key
// rules are written in). While button 1 is held the pointer is grabbed, so the release arrives
// even outside the window.
//
// The window follows whether it can be seen at all: it and every window above it mapped (a host
// that closes its editor window by unmapping it leaves the editor open but unseen) and not wholly
// covered. Linux: the structure events of the host's windows up to the root's child, and the
// editor's visibility events. Windows: the window and its ancestors visible, the top-level
// window not minimized (read at each timer tick; covering is left to the system's clipping).
//
// What runs the editor's idle pump (events, repaint ticks, painting). Linux: the host's
// effEditIdle calls. Windows: the window's own 25 ms timer, since hosts there need not send
// effEditIdle; each WM_TIMER runs the pump given at open, and the window's messages wait in
// its event queue for it as X events wait on the connection.
//
// UI thread only; starts no thread and never waits for an event.

#include "platform/canvas.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vantor::platform {

enum class WindowEventKind : uint8_t {
    Expose,          // part of the window must be shown again
    PointerMove,     // x, y, shift
    LeftPress,       // x, y, shift
    LeftDoubleClick, // second press within the double-click time and distance (instead of a press)
    LeftRelease,     // x, y, shift
    RightPress,      // x, y, shift
    Wheel,           // x, y, shift, wheelSteps: +1 away from the user, -1 towards
    KeyPress,        // virtualKey (0 for keys the editor has no code for), shift
    PointerLeave,    // the pointer left the window
    Shown,           // the window can be seen again after it could not: its contents are lost
    Destroyed,       // the window is gone (its parent was destroyed); it reads as closed now
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Expose;
    int x = 0;
    int y = 0;
    bool shift = false;
    int wheelSteps = 0;
    int virtualKey = 0;
};

// What a window's presents have sent to the display so far (for tests and benchmarks).
struct PresentCounters {
    uint64_t frames = 0;         // present() calls since the window opened
    uint64_t imageRequests = 0;  // image requests sent, through shared memory or not
    uint64_t sharedRequests = 0; // of them, those the server read from shared memory
    uint64_t pixelBytes = 0;     // pixel bytes they carried
    uint64_t heldBack = 0;       // presents held back while the server still read the one before
};

// Double-click rule: a second button-1 press no later than kDoubleClickMs after the first and at
// most kDoubleClickDistance pixels away from it on each axis.
inline constexpr uint32_t kDoubleClickMs = 400;
inline constexpr int kDoubleClickDistance = 4;

// The window's corners are cut round by an ellipse of this many pixels across.
inline constexpr int kCornerEllipse = 12;

// The editor's idle pump, for a window form that drives it from its own timer (see above);
// run(context) is called on the UI thread, also from a modal loop entered inside a run: the
// pump itself declines to run within itself.
struct IdlePump {
    void (*run)(void* context) = nullptr;
    void* context = nullptr;
};

// The longest a closing editor serves a clipboard manager taking over its clipboard text.
inline constexpr int kClipboardHandOverMs = 200;

class ChildWindow {
public:
    ChildWindow() = default;
    ~ChildWindow();
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    // Creates and shows the child of `parent` (an X window id on Linux, an HWND on Windows) at
    // (0, 0). False when the display or the parent cannot be reached; the object then stays
    // closed. `pump` is run by a window form with a clock of its own (Windows), ignored where
    // the host's idle calls drive the editor (Linux).
    bool open(uintptr_t parent, int width, int height, const char* title, IdlePump pump = {});
    // Destroys the window and its connection; harmless when closed.
    void close();
    bool isOpen() const { return state != nullptr; }
    uintptr_t nativeHandle() const;

    // New size, rounded corners re-applied for it.
    void resize(int width, int height);
    // Copies the frame (window-sized) to the window. Windows: the window keeps a pointer to the
    // frame, invalidates itself and copies it when painting, so the frame must stay alive
    // (emptied, not destroyed) while the window is open.
    void present(const Surface& frame);
    // Whether anything of the window can be seen (see above); false when closed.
    bool isViewable() const;
    // Copies only `areas` of the frame. Linux: through shared memory when the display offers it
    // and is on this machine (unless VANTOR_NO_MITSHM is set), with put-image requests
    // otherwise. The server reads shared memory after the request has gone, so while it has not
    // yet taken the previous frame, nothing is sent and the areas wait for the next present
    // (which may have no areas of its own).
    void present(const Surface& frame, std::span<const PixelRect> areas);
    // Areas are waiting to be sent (above).
    bool presentHeldBack() const;
    PresentCounters presentCounters() const;
    // The next pending event, without waiting; false when none is pending.
    bool nextEvent(WindowEvent& event);

    // Keyboard focus to the editor (after a press).
    void takeFocus();
    // Keyboard focus to the host's top-level window (after a dialog of the editor's closed).
    void focusHostTopLevel();
    // Hides the window the editor sits in: the host's top-level window when it holds little more
    // than the editor (both sides less than the editor's plus `margin`), else the editor's
    // parent, or the editor itself without one. Linux: a top-level window is withdrawn through
    // the window manager's protocol, so the host's next map request shows it again.
    void hideHostWindow(int margin);
    // The host's top-level window around the editor (the one the window manager manages), for
    // dialogs that belong to it; 0 when closed or when the editor has no parent.
    uintptr_t hostTopLevel() const;

    // Puts `text` on the system clipboard, owned by this window. Linux: the CLIPBOARD selection,
    // served from nextEvent (the editor's idle pump) to every client that asks, until another
    // client takes the selection. When the window closes while it still owns the selection, the
    // text is handed to a running clipboard manager, waiting for it at most
    // kClipboardHandOverMs. False when the selection could not be taken; nothing changes then.
    bool copyTextToClipboard(std::string_view text);

private:
    struct State;
    State* state = nullptr;
};

} // namespace vantor::platform
