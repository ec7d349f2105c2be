#pragma once
// The host's windows above the editor, read from the window tree: the editor's parent and every
// window above it up to the root's child, and which of them is the host's own top-level window.
// Under a reparenting window manager the root's child is the manager's frame, not the host's
// window; the host's top-level is the highest window the manager marked with WM_STATE.
//
// UI thread only. Every query is waited for kReplyLimitMs at most.

#include <vector>
#include <xcb/xcb.h>

namespace vantor::platform {

struct HostWindowChain {
    std::vector<xcb_window_t> windows;      // the parent first, the root's child last
    xcb_window_t managed = XCB_WINDOW_NONE; // the highest window with WM_STATE
    xcb_window_t topLevel() const;          // managed, else the root's child, else none
    bool contains(xcb_window_t window) const;
};

// Walks up from `parent` (not the root). False when a query failed: the host's windows are
// gone, or the server does not answer.
bool readHostWindowChain(xcb_connection_t* connection, xcb_window_t root, xcb_window_t parent,
                         xcb_atom_t wmState, HostWindowChain& chain);

// Asks for the structure events (map, unmap, reparent) of every window of the chain, on top of
// what the host itself selected there: selections are per client.
void watchHostWindows(xcb_connection_t* connection, const HostWindowChain& chain);

// Withdraws another client's top-level window as the ICCCM has its own client do it (4.1.4):
// unmap it, and send the root the synthetic UnmapNotify, which a window manager needs when the
// window was iconified (unmapped already). The manager then drops its frame, and the host's
// ordinary map request later brings the window back, managed anew. Withdrawing rather than
// iconifying: the window is hidden the way the Windows editor hides it, with no icon left behind,
// and a host that maps its window again gets it back whatever its toolkit thinks it did before.
void withdrawTopLevel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

} // namespace vantor::platform
