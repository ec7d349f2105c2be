// The plug-in's top-level dialog on a private XCB connection. Events are polled, never waited
// for; the only answers waited for come at opening (atoms, the owner's position, the create
// check), each for kReplyLimitMs at most.

#include "platform/dialog_window.h"
#include "platform/linux/ui/xcb_atoms.h"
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
constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
constexpr const char* kWindowClass = "vantor-dialog\0VantorAudio"; // instance and class names
constexpr uint32_t kWindowClassBytes = sizeof("vantor-dialog\0VantorAudio");

enum Atom : std::size_t {
    kWmProtocols,
    kWmDeleteWindow,
    kNetWmName,
    kUtf8String,
    kNetWmWindowType,
    kNetWmWindowTypeDialog,
    kNetWmState,
    kNetWmStateAbove,
    kNetActiveWindow,
    kNetWmMoveResize,
    kMotifWmHints,
    kAtomCount,
};
constexpr const char* kAtomNames[kAtomCount] = {
    "WM_PROTOCOLS",        "WM_DELETE_WINDOW",           "_NET_WM_NAME",    "UTF8_STRING",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE",   "_NET_WM_STATE_ABOVE",
    "_NET_ACTIVE_WINDOW",  "_NET_WM_MOVERESIZE",         "_MOTIF_WM_HINTS",
};

// ICCCM WM_NORMAL_HINTS: flags, then x, y, width, height (obsolete), then min, max, ... sizes.
// A place the dialog names is the user's (USPosition): managers such as twm place windows of
// their own accord and honour only that.
constexpr uint32_t kHintUserPosition = 1u << 0; // USPosition
constexpr uint32_t kHintPosition = 1u << 2;     // PPosition
constexpr uint32_t kHintMinSize = 1u << 4;      // PMinSize
constexpr uint32_t kHintMaxSize = 1u << 5;      // PMaxSize
constexpr uint32_t kNormalHintsWords = 18;

// _MOTIF_WM_HINTS, the manager's frame as Motif named it: flags (bit 1: decorations given),
// functions, decorations (0: none), input mode, status.
constexpr uint32_t kMotifDecorationsGiven = 1u << 1;
constexpr uint32_t kMotifHintsWords = 5;

// EWMH _NET_WM_MOVERESIZE: move with the pointer, by the left button, asked for by an
// application (source 1).
constexpr uint32_t kMoveResizeMove = 8;
constexpr uint32_t kMoveResizeSourceApplication = 1;

struct Placement {
    int x = 0;
    int y = 0;
};

// Centred over the owner, or over the screen without one; kept on the screen.
Placement centredPlacement(xcb_connection_t* connection, const xcb_screen_t& screen,
                           xcb_window_t owner, int width, int height) {
    int areaX = 0;
    int areaY = 0;
    int areaWidth = screen.width_in_pixels;
    int areaHeight = screen.height_in_pixels;
    if (owner != XCB_WINDOW_NONE) {
        const xcb_get_geometry_cookie_t asked = xcb_get_geometry(connection, owner);
        const xcb_translate_coordinates_cookie_t translated =
            xcb_translate_coordinates(connection, owner, screen.root, 0, 0);
        auto geometry = replyWithin<xcb_get_geometry_reply_t>(connection, asked);
        auto origin = replyWithin<xcb_translate_coordinates_reply_t>(connection, translated);
        if (geometry != nullptr && origin != nullptr) {
            areaX = origin->dst_x;
            areaY = origin->dst_y;
            areaWidth = geometry->width;
            areaHeight = geometry->height;
        }
    }
    Placement placement;
    placement.x = areaX + (areaWidth - width) / 2;
    placement.y = areaY + (areaHeight - height) / 2;
    const int maxX = screen.width_in_pixels - width;
    const int maxY = screen.height_in_pixels - height;
    placement.x = placement.x > maxX ? maxX : placement.x;
    placement.y = placement.y > maxY ? maxY : placement.y;
    placement.x = placement.x < 0 ? 0 : placement.x;
    placement.y = placement.y < 0 ? 0 : placement.y;
    return placement;
}

} // namespace

struct DialogWindow::State : XcbWindowCore {
    xcb_atom_t atoms[kAtomCount] = {};

    void setProperty(xcb_atom_t property, xcb_atom_t type, uint8_t format, uint32_t length,
                     const void* data) const {
        if (property != XCB_ATOM_NONE) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
                                length, data);
        }
    }

    void describe(const char* title, xcb_window_t owner, Placement placement,
                  const DialogGeometry& geometry) const {
        const auto titleBytes = static_cast<uint32_t>(title != nullptr ? std::strlen(title) : 0);
        setProperty(XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, titleBytes, title);
        setProperty(atoms[kNetWmName], atoms[kUtf8String], 8, titleBytes, title);
        setProperty(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, kWindowClassBytes, kWindowClass);
        if (owner != XCB_WINDOW_NONE) {
            setProperty(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
        }
        const xcb_atom_t protocols[] = {atoms[kWmDeleteWindow]};
        setProperty(atoms[kWmProtocols], XCB_ATOM_ATOM, 32, 1, protocols);
        const xcb_atom_t type[] = {atoms[kNetWmWindowTypeDialog]};
        setProperty(atoms[kNetWmWindowType], XCB_ATOM_ATOM, 32, 1, type);
        // Before mapping, the state property is ours to set; the window manager reads it then.
        const xcb_atom_t above[] = {atoms[kNetWmStateAbove]};
        setProperty(atoms[kNetWmState], XCB_ATOM_ATOM, 32, 1, above);

        if (geometry.cornerDiameter > 0) {
            const uint32_t noFrame[kMotifHintsWords] = {kMotifDecorationsGiven, 0, 0, 0, 0};
            setProperty(atoms[kMotifWmHints], atoms[kMotifWmHints], 32, kMotifHintsWords, noFrame);
        }

        uint32_t hints[kNormalHintsWords] = {};
        hints[0] =
            kHintPosition | kHintMinSize | kHintMaxSize | (geometry.placed ? kHintUserPosition : 0);
        hints[1] = static_cast<uint32_t>(placement.x);
        hints[2] = static_cast<uint32_t>(placement.y);
        hints[5] = hints[7] = static_cast<uint32_t>(width);
        hints[6] = hints[8] = static_cast<uint32_t>(height);
        setProperty(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, kNormalHintsWords, hints);
    }

    // One event of the dialog's window as the dialog sees it; false when it makes none.
    bool translate(const xcb_generic_event_t& raw, DialogEvent& event) const {
        bool delivered = false;
        event = DialogEvent{};
        switch (eventType(raw)) {
        case XCB_EXPOSE:
            event.kind = DialogEventKind::Expose;
            delivered = reinterpret_cast<const xcb_expose_event_t*>(&raw)->count == 0;
            break;
        case XCB_MOTION_NOTIFY: {
            const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(&raw);
            event.kind = DialogEventKind::PointerMove;
            event.x = motion->event_x;
            event.y = motion->event_y;
            delivered = true;
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(&raw);
            const bool press = eventType(raw) == XCB_BUTTON_PRESS;
            event.kind = press ? DialogEventKind::LeftPress : DialogEventKind::LeftRelease;
            event.x = button->event_x;
            event.y = button->event_y;
            event.rootX = button->root_x;
            event.rootY = button->root_y;
            delivered = button->detail == kLeftButton;
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(&raw);
            event.kind = DialogEventKind::KeyPress;
            // The dialogs' keys (Return, Escape, digits) have no keypad column to pick.
            event.virtualKey = virtualKeyForPress(keySymbols, *key, 0);
            delivered = true;
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(&raw);
            event.kind = DialogEventKind::CloseRequest;
            delivered = message->type == atoms[kWmProtocols] && message->format == 32 &&
                        message->data.data32[0] == atoms[kWmDeleteWindow];
            break;
        }
        default:
            break;
        }
        return delivered;
    }
};

DialogWindow::~DialogWindow() {
    close();
}

bool DialogWindow::open(uintptr_t owner, const DialogGeometry& geometry, const char* title) {
    std::unique_ptr<State> opened = connectedState(state, geometry.width, geometry.height);
    if (opened == nullptr) {
        return false;
    }
    xcb_connection_t* connection = opened->connection;
    xcb_screen_t* screen = opened->screen;
    internAtoms(connection, kAtomNames, opened->atoms, kAtomCount);
    const auto ownerWindow = static_cast<xcb_window_t>(owner);
    const Placement placement = geometry.placed ? Placement{geometry.left, geometry.top}
                                                : centredPlacement(connection, *screen, ownerWindow,
                                                                   geometry.width, geometry.height);

    const xcb_void_cookie_t created =
        opened->createWindow(screen->root, placement.x, placement.y, kEventMask);
    opened->describe(title, ownerWindow, placement, geometry);
    if (!opened->settle(created)) {
        return false;
    }
    if (geometry.cornerDiameter > 0) {
        opened->roundCorners(geometry.cornerDiameter);
    }

    state = opened.release();
    xcb_map_window(connection, state->window);
    xcb_flush(connection);
    return true;
}

void DialogWindow::close() {
    if (state == nullptr) {
        return;
    }
    state->destroyWindow();
    delete state;
    state = nullptr;
}

uintptr_t DialogWindow::nativeHandle() const {
    return state != nullptr ? state->window : 0;
}

int DialogWindow::width() const {
    return state != nullptr ? state->width : 0;
}

int DialogWindow::height() const {
    return state != nullptr ? state->height : 0;
}

void DialogWindow::present(const Surface& frame) {
    if (state != nullptr) {
        state->present(frame);
    }
}

bool DialogWindow::nextEvent(DialogEvent& event) {
    DialogEvent destroyed;
    destroyed.kind = DialogEventKind::Destroyed;
    return nextWindowEvent(state, event, destroyed);
}

void DialogWindow::raise() {
    if (state == nullptr) {
        return;
    }
    xcb_connection_t* connection = state->connection;
    const uint32_t top = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, state->window, XCB_CONFIG_WINDOW_STACK_MODE, &top);
    // A window manager restacks and focuses on its own terms: ask it (source 2: a pager or a
    // direct user action, which managers honour), and set the focus ourselves for none.
    xcb_client_message_event_t activate{};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = state->window;
    activate.type = state->atoms[kNetActiveWindow];
    activate.data.data32[0] = 2;
    activate.data.data32[1] = XCB_CURRENT_TIME;
    if (activate.type != XCB_ATOM_NONE) {
        xcb_send_event(connection, 0, state->screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&activate));
    }
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, state->window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void DialogWindow::startMove(int rootX, int rootY) {
    if (state == nullptr || state->atoms[kNetWmMoveResize] == XCB_ATOM_NONE) {
        return;
    }
    xcb_connection_t* connection = state->connection;
    // The press's implicit grab would keep the pointer from the manager, which grabs it itself.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_client_message_event_t move{};
    move.response_type = XCB_CLIENT_MESSAGE;
    move.format = 32;
    move.window = state->window;
    move.type = state->atoms[kNetWmMoveResize];
    move.data.data32[0] = static_cast<uint32_t>(rootX);
    move.data.data32[1] = static_cast<uint32_t>(rootY);
    move.data.data32[2] = kMoveResizeMove;
    move.data.data32[3] = kLeftButton;
    move.data.data32[4] = kMoveResizeSourceApplication;
    xcb_send_event(connection, 0, state->screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&move));
    xcb_flush(connection);
}

} // namespace vantor::platform
