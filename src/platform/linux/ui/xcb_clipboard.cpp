#include "platform/linux/ui/xcb_clipboard.h"

#include "platform/clock.h"
#include "platform/linux/ui/xcb_atoms.h"
#include "platform/linux/ui/xcb_reply.h"

#include <cerrno>
#include <poll.h>

namespace vantor::platform {

namespace {

constexpr const char* kAtomNames[] = {
    "CLIPBOARD", "TARGETS",           "UTF8_STRING",  "TEXT",
    "TIMESTAMP", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "VANTOR_CLIPBOARD_HANDOVER",
};

// The change-property request's fixed part, in bytes.
constexpr uint32_t kChangePropertyHeader = 24;

} // namespace

bool XcbClipboard::take(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time,
                        std::string_view newText) {
    if (!atomsInterned) {
        static_assert(sizeof(kAtomNames) / sizeof(kAtomNames[0]) == kAtomCount);
        internAtoms(connection, kAtomNames, atoms, kAtomCount);
        atomsInterned = atoms[kClipboard] != XCB_ATOM_NONE;
        if (!atomsInterned) {
            return false;
        }
    }
    xcb_set_selection_owner(connection, window, atoms[kClipboard], time);
    auto reply = replyWithin<xcb_get_selection_owner_reply_t>(
        connection, xcb_get_selection_owner(connection, atoms[kClipboard]));
    const bool taken = reply != nullptr && reply->owner == window;
    if (!taken) {
        // The server refused (an older time than the current owner's): whatever was on the
        // clipboard stays, and so does any text we still serve.
        return false;
    }
    owned = true;
    owner = window;
    ownedSince = time;
    text.assign(newText);
    return true;
}

bool XcbClipboard::serve(xcb_connection_t* connection, const xcb_generic_event_t& event) {
    switch (eventType(event)) {
    case XCB_SELECTION_REQUEST:
        answer(connection, reinterpret_cast<const xcb_selection_request_event_t&>(event));
        return true;
    case XCB_SELECTION_CLEAR: {
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
        if (atomsInterned && clear.selection == atoms[kClipboard] && clear.owner == owner) {
            owned = false;
            text.clear();
            text.shrink_to_fit();
        }
        return true;
    }
    default:
        return false;
    }
}

void XcbClipboard::answer(xcb_connection_t* connection,
                          const xcb_selection_request_event_t& request) const {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE; // refused, unless answered below
    // Clients from before ICCCM 2 name no property: the target then doubles as the property.
    const xcb_atom_t property =
        request.property != XCB_ATOM_NONE ? request.property : request.target;
    const bool ours =
        owned && atomsInterned && request.selection == atoms[kClipboard] && request.owner == owner;
    const uint32_t room = xcb_get_maximum_request_length(connection) * 4u;
    if (ours && request.target == atoms[kTargets]) {
        const xcb_atom_t offered[] = {atoms[kTargets], atoms[kTimestamp], atoms[kUtf8String],
                                      XCB_ATOM_STRING, atoms[kText]};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, sizeof(offered) / sizeof(offered[0]), offered);
        notify.property = property;
    } else if (ours && request.target == atoms[kTimestamp]) {
        const xcb_timestamp_t since = ownedSince;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &since);
        notify.property = property;
    } else if (ours &&
               (request.target == atoms[kUtf8String] || request.target == XCB_ATOM_STRING ||
                request.target == atoms[kText]) &&
               text.size() + kChangePropertyHeader < room) {
        // The summary is a few kilobytes: it always fits one request, so the incremental
        // transfer for large selections is never needed. TEXT is answered as UTF-8.
        const xcb_atom_t type =
            request.target == XCB_ATOM_STRING ? xcb_atom_t{XCB_ATOM_STRING} : atoms[kUtf8String];
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                            static_cast<uint32_t>(text.size()), text.data());
        notify.property = property;
    }
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

void XcbClipboard::handOver(xcb_connection_t* connection, int limitMs) {
    if (!owned || !atomsInterned || atoms[kClipboardManager] == XCB_ATOM_NONE ||
        xcb_connection_has_error(connection) != 0) {
        return;
    }
    auto manager = replyWithin<xcb_get_selection_owner_reply_t>(
        connection, xcb_get_selection_owner(connection, atoms[kClipboardManager]));
    const bool managerRuns = manager != nullptr && manager->owner != XCB_WINDOW_NONE;
    if (!managerRuns) {
        return;
    }
    xcb_convert_selection(connection, owner, atoms[kClipboardManager], atoms[kSaveTargets],
                          atoms[kHandOverProperty], XCB_CURRENT_TIME);
    xcb_flush(connection);

    // The manager asks for TARGETS and then the text, and says it is done with a
    // SelectionNotify to us. Everything else that arrives meanwhile is dropped: the window is
    // closing.
    const uint64_t end = monotonicMilliseconds() + static_cast<uint64_t>(limitMs);
    const int socket = xcb_get_file_descriptor(connection);
    bool done = false;
    while (!done && xcb_connection_has_error(connection) == 0) {
        const XcbOwned<xcb_generic_event_t> event(xcb_poll_for_event(connection));
        if (event == nullptr) {
            const uint64_t now = monotonicMilliseconds();
            if (now >= end) {
                break;
            }
            pollfd readable{socket, POLLIN, 0};
            const int waited = ::poll(&readable, 1, static_cast<int>(end - now));
            if (waited < 0 && errno != EINTR) {
                break;
            }
            continue;
        }
        if (eventType(*event) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
            done = notify->selection == atoms[kClipboardManager];
        } else {
            serve(connection, *event);
        }
    }
}

} // namespace vantor::platform
