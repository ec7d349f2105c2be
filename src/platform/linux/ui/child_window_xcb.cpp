// The editor's child window on a private XCB connection. Events are polled, never waited for;
// the answers waited for (the create check, tree, geometry and property queries) are each
// waited for kReplyLimitMs at most, so a stalled server cannot hold the host's UI thread.

#include "platform/child_window.h"
#include "platform/linux/ui/double_click_rule.h"
#include "platform/linux/ui/rounded_shape.h"
#include "platform/linux/ui/xcb_atoms.h"
#include "platform/linux/ui/xcb_clipboard.h"
#include "platform/linux/ui/xcb_host_windows.h"
#include "platform/linux/ui/xcb_key_press.h"
#include "platform/linux/ui/xcb_reply.h"
#include "platform/linux/ui/xcb_window_core.h"

#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace vantor::platform {

namespace {

constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 3;
constexpr uint8_t kWheelAway = 4;
constexpr uint8_t kWheelTowards = 5;
constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_FOCUS_CHANGE |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_LEAVE_WINDOW |
                                XCB_EVENT_MASK_VISIBILITY_CHANGE;

} // namespace

struct ChildWindow::State : XcbWindowCore {
    xcb_window_t parent = 0; // the root when the host gave none
    xcb_atom_t wmState = XCB_ATOM_NONE;
    HostWindowChain watched; // the host's windows whose structure events we follow
    bool mapped = false;     // the editor and every window above it are mapped
    bool covered = false;    // another window covers the editor wholly
    uint64_t presented = 0;
    uint16_t numLock = 0;
    DoubleClickRule doubleClick;
    XcbClipboard clipboard;
    // The server time of the latest press or key: the selection is taken as of the gesture that
    // asked for it, as the selection rules require.
    xcb_timestamp_t lastInputTime = XCB_CURRENT_TIME;

    bool viewable() const { return mapped && !covered; }

    // Follows the host's windows above the editor anew (after one of them moved to another
    // parent, as a window manager's frame takes a host window in), then reads whether the
    // editor is viewable. The selection goes first, so a change after it brings an event and
    // one before it shows in the answer.
    void followHostWindows() {
        if (parent != screen->root &&
            readHostWindowChain(connection, screen->root, parent, XCB_ATOM_NONE, watched)) {
            watchHostWindows(connection, watched);
        }
        readMapState();
    }

    // The server's word on the editor and all its ancestors being mapped; kept as it was when
    // the server does not answer.
    void readMapState() {
        auto attributes = replyWithin<xcb_get_window_attributes_reply_t>(
            connection, xcb_get_window_attributes(connection, window));
        if (attributes != nullptr) {
            mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        }
    }

    // Map, unmap, reparent and visibility events of the editor and the host's windows. True
    // when the editor has just become viewable again.
    bool followViewability(const xcb_generic_event_t& raw) {
        const bool before = viewable();
        switch (eventType(raw)) {
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY: {
            // Both events start alike: the window told about is the same field.
            const xcb_window_t about = reinterpret_cast<const xcb_map_notify_event_t&>(raw).window;
            if (about == window || watched.contains(about)) {
                readMapState();
            }
            break;
        }
        case XCB_REPARENT_NOTIFY:
            if (watched.contains(
                    reinterpret_cast<const xcb_reparent_notify_event_t&>(raw).window)) {
                followHostWindows();
            }
            break;
        case XCB_VISIBILITY_NOTIFY:
            covered = reinterpret_cast<const xcb_visibility_notify_event_t&>(raw).state ==
                      XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        default:
            break;
        }
        return !before && viewable();
    }

    // The host's windows as they are now, read afresh: the window manager may have taken the
    // host's window in (and marked it) since the editor opened.
    HostWindowChain hostWindows() const {
        HostWindowChain chain;
        if (parent != screen->root) {
            readHostWindowChain(connection, screen->root, parent, wmState, chain);
        }
        return chain;
    }

    // One event of the editor's window as the editor sees it; false when it makes none.
    bool translate(const xcb_generic_event_t& raw, WindowEvent& event) {
        bool delivered = false;
        event = WindowEvent{};
        switch (eventType(raw)) {
        case XCB_EXPOSE: {
            // Only the last of a series: one present shows the whole frame.
            const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(&raw);
            event.kind = WindowEventKind::Expose;
            delivered = expose->count == 0;
            break;
        }
        case XCB_MOTION_NOTIFY: {
            const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(&raw);
            event.kind = WindowEventKind::PointerMove;
            event.x = motion->event_x;
            event.y = motion->event_y;
            event.shift = (motion->state & XCB_MOD_MASK_SHIFT) != 0;
            delivered = true;
            break;
        }
        case XCB_BUTTON_PRESS: {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(&raw);
            lastInputTime = press->time;
            event.x = press->event_x;
            event.y = press->event_y;
            event.shift = (press->state & XCB_MOD_MASK_SHIFT) != 0;
            delivered = true;
            if (press->detail == kLeftButton) {
                event.kind = doubleClick.press(press->time, event.x, event.y)
                                 ? WindowEventKind::LeftDoubleClick
                                 : WindowEventKind::LeftPress;
            } else if (press->detail == kRightButton) {
                event.kind = WindowEventKind::RightPress;
            } else if (press->detail == kWheelAway || press->detail == kWheelTowards) {
                event.kind = WindowEventKind::Wheel;
                event.wheelSteps = press->detail == kWheelAway ? 1 : -1;
            } else {
                delivered = false;
            }
            break;
        }
        case XCB_BUTTON_RELEASE: {
            const auto* release = reinterpret_cast<const xcb_button_release_event_t*>(&raw);
            event.kind = WindowEventKind::LeftRelease;
            event.x = release->event_x;
            event.y = release->event_y;
            event.shift = (release->state & XCB_MOD_MASK_SHIFT) != 0;
            delivered = release->detail == kLeftButton;
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(&raw);
            lastInputTime = key->time;
            event.kind = WindowEventKind::KeyPress;
            event.shift = (key->state & XCB_MOD_MASK_SHIFT) != 0;
            event.virtualKey = virtualKeyForPress(keySymbols, *key, numLock);
            delivered = true;
            break;
        }
        case XCB_LEAVE_NOTIFY:
            // A leave into a window inside ours keeps the pointer over the editor.
            event.kind = WindowEventKind::PointerLeave;
            delivered = reinterpret_cast<const xcb_leave_notify_event_t*>(&raw)->detail !=
                        XCB_NOTIFY_DETAIL_INFERIOR;
            break;
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_VISIBILITY_NOTIFY:
            event.kind = WindowEventKind::Shown;
            delivered = followViewability(raw);
            break;
        case XCB_SELECTION_REQUEST:
        case XCB_SELECTION_CLEAR:
            clipboard.serve(connection, raw);
            break;
        default:
            break;
        }
        return delivered;
    }
};

ChildWindow::~ChildWindow() {
    close();
}

// The host's effEditIdle drives the editor here, so the pump is not needed.
bool ChildWindow::open(uintptr_t parent, int width, int height, const char* title, IdlePump) {
    std::unique_ptr<State> opened = connectedState(state, width, height);
    if (opened == nullptr) {
        return false;
    }
    xcb_connection_t* connection = opened->connection;
    opened->parent = parent != 0 ? static_cast<xcb_window_t>(parent) : opened->screen->root;
    const xcb_void_cookie_t created = opened->createWindow(opened->parent, 0, 0, kEventMask);
    if (title != nullptr) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, opened->window, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, static_cast<uint32_t>(std::strlen(title)), title);
    }
    opened->sharedFrames = true; // the editor presents again from its idle call while held back
    if (!opened->settle(created)) {
        return false;
    }

    if (opened->keySymbols != nullptr) {
        opened->numLock = numLockMask(connection, opened->keySymbols);
    }
    const char* const names[] = {"WM_STATE"};
    internAtoms(connection, names, &opened->wmState, 1);

    state = opened.release();
    state->roundCorners(kCornerEllipse);
    xcb_map_window(connection, state->window);
    state->followHostWindows();
    xcb_flush(connection);
    return true;
}

void ChildWindow::close() {
    if (state == nullptr) {
        return;
    }
    // The parent may be gone already, and our window with it; the error that would bring is
    // never read, because the connection closes right after.
    if (xcb_connection_has_error(state->connection) == 0) {
        state->clipboard.handOver(state->connection, kClipboardHandOverMs);
    }
    state->destroyWindow();
    delete state;
    state = nullptr;
}

uintptr_t ChildWindow::nativeHandle() const {
    return state != nullptr ? state->window : 0;
}

void ChildWindow::resize(int width, int height) {
    if (state == nullptr || width <= 0 || height <= 0) {
        return;
    }
    state->width = width;
    state->height = height;
    const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    xcb_configure_window(state->connection, state->window,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    state->roundCorners(kCornerEllipse);
    xcb_flush(state->connection);
}

void ChildWindow::present(const Surface& frame) {
    if (state != nullptr) {
        state->present(frame);
        ++state->presented;
    }
}

bool ChildWindow::isViewable() const {
    return state != nullptr && state->viewable();
}

void ChildWindow::present(const Surface& frame, std::span<const PixelRect> areas) {
    if (state != nullptr) {
        state->present(frame, areas);
        ++state->presented;
    }
}

bool ChildWindow::presentHeldBack() const {
    return state != nullptr && state->upload.holdsAreas();
}

PresentCounters ChildWindow::presentCounters() const {
    if (state == nullptr) {
        return {};
    }
    PresentCounters counters = state->upload.counters();
    counters.frames = state->presented;
    return counters;
}

bool ChildWindow::nextEvent(WindowEvent& event) {
    WindowEvent destroyed;
    destroyed.kind = WindowEventKind::Destroyed;
    return nextWindowEvent(state, event, destroyed);
}

void ChildWindow::takeFocus() {
    if (state == nullptr) {
        return;
    }
    xcb_set_input_focus(state->connection, XCB_INPUT_FOCUS_PARENT, state->window, XCB_CURRENT_TIME);
    xcb_flush(state->connection);
}

void ChildWindow::focusHostTopLevel() {
    const auto topLevel = static_cast<xcb_window_t>(hostTopLevel());
    if (topLevel == XCB_WINDOW_NONE) {
        return;
    }
    xcb_set_input_focus(state->connection, XCB_INPUT_FOCUS_PARENT, topLevel, XCB_CURRENT_TIME);
    xcb_flush(state->connection);
}

void ChildWindow::hideHostWindow(int margin) {
    if (state == nullptr) {
        return;
    }
    xcb_connection_t* connection = state->connection;
    const xcb_window_t root = state->screen->root;
    if (state->parent == root) {
        xcb_unmap_window(connection, state->window);
        xcb_flush(connection);
        return;
    }
    const xcb_window_t topLevel = state->hostWindows().topLevel();
    if (topLevel == XCB_WINDOW_NONE) {
        return; // the host's windows are gone, or the server does not answer
    }
    xcb_window_t target = state->parent;
    auto geometry =
        replyWithin<xcb_get_geometry_reply_t>(connection, xcb_get_geometry(connection, topLevel));
    if (geometry != nullptr) {
        if (geometry->width < state->width + margin && geometry->height < state->height + margin) {
            target = topLevel;
        }
    }
    // A top-level window belongs to the window manager as well: unmapping only its frame, or only
    // the window, would leave the manager and the host disagreeing about what is shown.
    if (target == topLevel) {
        withdrawTopLevel(connection, root, target);
    } else {
        xcb_unmap_window(connection, target);
        xcb_flush(connection);
    }
}

uintptr_t ChildWindow::hostTopLevel() const {
    if (state == nullptr || state->parent == state->screen->root) {
        return 0;
    }
    return state->hostWindows().topLevel();
}

bool ChildWindow::copyTextToClipboard(std::string_view text) {
    if (state == nullptr || xcb_connection_has_error(state->connection) != 0) {
        return false;
    }
    return state->clipboard.take(state->connection, state->window, state->lastInputTime, text);
}

} // namespace vantor::platform
