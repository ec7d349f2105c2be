#include "platform/linux/ui/xcb_host_windows.h"

#include "platform/linux/ui/xcb_reply.h"

#include <algorithm>

namespace vantor::platform {

xcb_window_t HostWindowChain::topLevel() const {
    if (managed != XCB_WINDOW_NONE) {
        return managed;
    }
    return windows.empty() ? static_cast<xcb_window_t>(XCB_WINDOW_NONE) : windows.back();
}

bool HostWindowChain::contains(xcb_window_t window) const {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool readHostWindowChain(xcb_connection_t* connection, xcb_window_t root, xcb_window_t parent,
                         xcb_atom_t wmState, HostWindowChain& chain) {
    chain = HostWindowChain{};
    for (xcb_window_t window = parent; window != root && window != XCB_WINDOW_NONE;) {
        const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(connection, window);
        if (wmState != XCB_ATOM_NONE) {
            auto property = replyWithin<xcb_get_property_reply_t>(
                connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 0));
            if (property != nullptr && property->type == wmState) {
                chain.managed = window;
            }
        }
        auto tree = replyWithin<xcb_query_tree_reply_t>(connection, treeAsked);
        if (tree == nullptr) {
            chain = HostWindowChain{};
            return false;
        }
        chain.windows.push_back(window);
        window = tree->parent;
    }
    return !chain.windows.empty();
}

void watchHostWindows(xcb_connection_t* connection, const HostWindowChain& chain) {
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    for (const xcb_window_t window : chain.windows) {
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &structure);
    }
}

void withdrawTopLevel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    xcb_unmap_window(connection, window);
    // SendEvent always carries 32 bytes; the event itself is shorter.
    union {
        xcb_unmap_notify_event_t unmapped;
        char bytes[32];
    } event{};
    event.unmapped.response_type = XCB_UNMAP_NOTIFY;
    event.unmapped.event = root;
    event.unmapped.window = window;
    event.unmapped.from_configure = 0;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event.bytes);
    xcb_flush(connection);
}

} // namespace vantor::platform
