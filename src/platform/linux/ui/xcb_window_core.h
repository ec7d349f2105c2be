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
#include "platform/linux/ui/xcb_reply.h"

#include <cstdint>
#include <memory>
#include <span>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace vantor::platform {

// How one drain of a window's events ended.
enum class EventPoll {
    Delivered,   // the window's translation produced an event for its owner
    NonePending, // nothing more to read now
    Gone,        // the window or the connection is gone; nothing will come again
};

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

    // Cuts the window's corners round to `cornerDiameter` pixels (rounded_shape.h); square
    // corners stay on a server without the SHAPE extension.
    void roundCorners(int cornerDiameter) const;

    // Copies the frame's top-left window-sized part to the window.
    void present(const Surface& frame);
    // Copies those areas of it (and any held back before, xcb_frame_upload.h).
    void present(const Surface& frame, std::span<const PixelRect> areas);
    // The one event loop of every window: reads the pending events without waiting and hands
    // each to translate(const xcb_generic_event_t&), which answers whether it made an event for
    // the window's owner, until one is made, none is pending or the window is gone. The events
    // all windows treat alike are served here first: error replies about the window, a new
    // keyboard mapping and the window's destruction.
    template <typename Translate> EventPoll pollEvents(Translate&& translate) {
        for (;;) {
            bool failed = false;
            const XcbOwned<xcb_generic_event_t> raw(poll(failed));
            if (failed) {
                return EventPoll::Gone;
            }
            if (raw == nullptr) {
                return EventPoll::NonePending;
            }
            if (serveHousekeeping(*raw)) {
                return EventPoll::Gone;
            }
            if (eventType(*raw) != 0 && translate(static_cast<const xcb_generic_event_t&>(*raw))) {
                return EventPoll::Delivered;
            }
        }
    }

private:
    // The next pending event, without waiting; null when none is pending and when the
    // connection failed, which `failed` then says.
    xcb_generic_event_t* poll(bool& failed) const;
    // True when the event says the window is gone: its destruction, or an error reply about it.
    bool serveHousekeeping(xcb_generic_event_t& raw);
};

// A new window object's state (a State derived from XcbWindowCore), connected for a
// width x height window; null when `current` is open already, the size is empty or there is no
// display. Freed with its connection on every way out until the window object takes it.
template <typename State>
std::unique_ptr<State> connectedState(const State* current, int width, int height) {
    if (current != nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    auto opened = std::make_unique<State>();
    if (!opened->connect(width, height)) {
        return nullptr;
    }
    return opened;
}

// A window object's next event (ChildWindow, DialogWindow: each owns a State derived from
// XcbWindowCore, with its translate(raw, event)). Once the window is gone, the state is freed,
// `state` left null and `destroyed` reported, once: there is no window left to destroy.
template <typename State, typename Event>
bool nextWindowEvent(State*& state, Event& event, const Event& destroyed) {
    if (state == nullptr) {
        return false;
    }
    const EventPoll polled = state->pollEvents(
        [&](const xcb_generic_event_t& raw) { return state->translate(raw, event); });
    if (polled != EventPoll::Gone) {
        return polled == EventPoll::Delivered;
    }
    delete state;
    state = nullptr;
    event = destroyed;
    return true;
}

} // namespace vantor::platform
