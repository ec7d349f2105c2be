#pragma once
// The CLIPBOARD selection held by one window on one XCB connection: taking it, answering the
// requests of clients that paste (TARGETS, UTF8_STRING, STRING, TEXT), dropping the text when
// another client takes the selection, and handing the text to a clipboard manager (SAVE_TARGETS
// through CLIPBOARD_MANAGER) before the window goes away.
//
// The owner feeds every SelectionRequest and SelectionClear of its connection to serve(); the
// hand-over is the only place that waits, bounded by its limit.

#include <cstdint>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace vantor::platform {

class XcbClipboard {
public:
    // Takes the selection for `window` as of `time` (the event that asked for it, or
    // XCB_CURRENT_TIME); false when the server gave it to someone else. The text is kept only
    // on success.
    bool take(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time,
              std::string_view text);
    // Answers a selection event; false for events that are not about the selection.
    bool serve(xcb_connection_t* connection, const xcb_generic_event_t& event);
    // Lets a running clipboard manager copy the text, serving its requests for at most
    // `limitMs`. Nothing happens when the text is not ours any more or no manager runs.
    void handOver(xcb_connection_t* connection, int limitMs);

    bool owns() const { return owned; }

private:
    enum Atom : std::size_t {
        kClipboard,
        kTargets,
        kUtf8String,
        kText,
        kTimestamp,
        kClipboardManager,
        kSaveTargets,
        kHandOverProperty,
        kAtomCount,
    };

    void answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request) const;

    xcb_atom_t atoms[kAtomCount] = {};
    bool atomsInterned = false;
    bool owned = false;
    xcb_window_t owner = 0;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
    std::string text;
};

} // namespace vantor::platform
