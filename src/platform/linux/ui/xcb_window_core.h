#pragma once
// What the editor's child window and the plug-in's dialogs hold alike: a private connection to
// the display, one window on it with its graphics context, the keysym tables for its key presses
// and the format its frames are sent in. Each window type adds its own rules (parent, properties,
// events of its own) around it.
//
// Owned by the window object that opened it; UI thread only. Nothing here waits, except the
// create check in settle(), for kReplyLimitMs at most.

#include "platform/canvas.h"
#include "platform/linux/ui/xcb_frame_upload.h"

#include <cstdint>
#include <span>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace vantor::platform {

struct XcbWindowCore {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    xcb_key_symbols_t* keySymbols = nullptr;
    FrameUpload upload;
    // Frames may go through shared memory. Only for a window that presents again when a present
    // was held back (the editor's, every idle call); a dialog presents once per change.
    bool sharedFrames = false;
    int width = 0;
    int height = 0;

    XcbWindowCore() = default;
    // Frees the keysym tables and closes the connection; the window goes with it.
    ~XcbWindowCore();
    XcbWindowCore(const XcbWindowCore&) = delete;
    XcbWindowCore& operator=(const XcbWindowCore&) = delete;

    // Opens the connection for a width x height window; false when there is no display.
    bool connect(int windowWidth, int windowHeight);
    // Asks for the window under `parent` at (x, y), with its graphics context and keysym tables.
    // The root visual with its own colormap and border pixel is valid under any parent, whatever
    // the parent uses. No background: every frame covers the whole window.
    xcb_void_cookie_t createWindow(xcb_window_t parent, int x, int y, uint32_t eventMask);
    // Whether the server made the window; reads the frame format when it did.
    bool settle(xcb_void_cookie_t created);
    // Gives back the shared frame segment, then destroys the window and its graphics context,
    // unless the connection failed already (the
    // error such requests would bring is never read, the connection closing right after).
    void destroyWindow();

    // Copies the frame's top-left window-sized part to the window.
    void present(const Surface& frame);
    // Copies those areas of it (and any held back before, xcb_frame_upload.h).
    void present(const Surface& frame, std::span<const PixelRect> areas);
    // The next pending event (the caller's to free), without waiting; null when none is pending
    // and when the connection failed, which `failed` then says.
    xcb_generic_event_t* poll(bool& failed) const;
    // Serves the events every window treats alike: a new keyboard mapping, and the window's own
    // destruction, which sets `gone`; other events are left alone.
    void serveHousekeeping(xcb_generic_event_t& raw, bool& gone);
};

} // namespace vantor::platform
