/*
 * Gives a plug-in editor a fixed-size X11 window to live in and saves its pixels as a PNG. open()
 * creates a connection and a window, handle() supplies the window id for the editor's parent, and
 * the caller then alternates waitForEvents() with closeRequested(). All of it shares one State,
 * which exists only between open() and close(); the other methods check for its absence. Requests
 * are buffered by xcb, so the methods that change the window flush before returning.
 */
#include "host_window.h"

#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace vantor::host {

namespace {

// WM_NORMAL_HINTS as the ICCCM lays it out: 18 words, flags first.
constexpr uint32_t kMinSizeFlag = 1u << 4;
constexpr uint32_t kMaxSizeFlag = 1u << 5;
constexpr int kSizeHintWords = 18;
// Each of these words holds a width, and the word after it holds the matching height.
constexpr int kMinWidthWord = 5;
constexpr int kMaxWidthWord = 7;
constexpr uint32_t kOpaque = 0xFF000000u;

// Waits for the server's reply, so each call costs a round trip. A failed request gives
// XCB_ATOM_NONE, and the reply is the caller's to free.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

// Everything tied to one open window. The closing flag is only ever set, so a close request holds
// until the window is opened again with a new State.
struct HostWindow::State {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
    int width = 0;
    int height = 0;
    bool closing = false;

    // A fixed size: the editor decides it, not the user's dragging of the frame.
    void setSizeHints() {
        uint32_t hints[kSizeHintWords] = {};
        hints[0] = kMinSizeFlag | kMaxSizeFlag;
        // Equal minimum and maximum sizes ask the window manager for a fixed size. For 800 by 600,
        // words 5 and 7 hold 800 and words 6 and 8 hold 600.
        hints[kMinWidthWord] = hints[kMaxWidthWord] = static_cast<uint32_t>(width);
        hints[kMinWidthWord + 1] = hints[kMaxWidthWord + 1] = static_cast<uint32_t>(height);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, kSizeHintWords, hints);
    }
};

HostWindow::~HostWindow() {
    close();
}

bool HostWindow::open(int width, int height, const char* title, std::string& error) {
    close();
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect() returns a connection object even on failure, and that object still has to
        // be released.
        xcb_disconnect(connection);
        const char* display = std::getenv("DISPLAY");
        error = std::string("cannot connect to the X display '") +
                (display != nullptr ? display : "") + "' (is DISPLAY set?)";
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen that the display name selects: number 0 takes the first, number 1
    // advances once.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_screen_t* screen = screens.data;
    state = new State;
    state->connection = connection;
    state->width = width;
    state->height = height;
    state->window = xcb_generate_id(connection);
    // The values must follow the order of the mask bits, lowest first: the background pixel, then
    // the event mask. The structure events are what report the window's destruction to
    // waitForEvents().
    const uint32_t values[] = {screen->black_pixel,
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, state->window, screen->root, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, state->window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(std::strlen(title)), title);
    state->protocols = internAtom(connection, "WM_PROTOCOLS");
    state->deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    // Registers for the close-button message. Without it, a window manager would typically cut the
    // connection instead of asking, and waitForEvents() would see no request.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, state->window, state->protocols,
                        XCB_ATOM_ATOM, 32, 1, &state->deleteWindow);
    state->setSizeHints();
    xcb_map_window(connection, state->window);
    xcb_flush(connection);
    return true;
}

// Does nothing when no window is open, so open() and the destructor can call it freely. The State
// goes last because the X calls need its connection.
void HostWindow::close() {
    if (state == nullptr) {
        return;
    }
    xcb_destroy_window(state->connection, state->window);
    xcb_flush(state->connection);
    xcb_disconnect(state->connection);
    delete state;
    state = nullptr;
}

uintptr_t HostWindow::handle() const {
    return state != nullptr ? state->window : 0;
}

// Ignores sizes that are not positive. The hints are updated before the resize, since the old ones
// would still pin the window to its former size.
void HostWindow::resize(int width, int height) {
    if (state == nullptr || width <= 0 || height <= 0) {
        return;
    }
    state->width = width;
    state->height = height;
    state->setSizeHints();
    const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    xcb_configure_window(state->connection, state->window,
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(state->connection);
}

// Sleeps until the connection has data or the timeout passes, then handles every queued event
// without blocking. It returns at once when there is no window or a close was already requested.
void HostWindow::waitForEvents(int timeoutMs) {
    if (state == nullptr || state->closing) {
        return;
    }
    pollfd wait{xcb_get_file_descriptor(state->connection), POLLIN, 0};
    ::poll(&wait, 1, timeoutMs);
    while (xcb_generic_event_t* event = xcb_poll_for_event(state->connection)) {
        // Drops the top bit, which marks events sent by another client. Close messages arrive that
        // way: 0xA1 becomes 0x21, the client message type.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == state->protocols &&
                message->data.data32[0] == state->deleteWindow) {
                state->closing = true;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            state->closing = true;
        }
        std::free(event);
    }
    // A lost connection delivers no more events, so it counts as a close request; otherwise a loop
    // waiting for one would not end.
    if (xcb_connection_has_error(state->connection) != 0) {
        state->closing = true;
    }
}

bool HostWindow::closeRequested() const {
    return state == nullptr || state->closing;
}

// Reads the window back from the X server, converts it to a cairo image and writes that. The size
// comes from State, so it is the last one requested through open() or resize().
bool HostWindow::writePng(const std::string& path, std::string& error) const {
    if (state == nullptr) {
        error = "no window";
        return false;
    }
    xcb_generic_error_t* failure = nullptr;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(state->connection,
                            xcb_get_image(state->connection, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                          state->window, 0, 0, static_cast<uint16_t>(state->width),
                                          static_cast<uint16_t>(state->height), ~0u),
                            &failure);
    if (image == nullptr) {
        std::free(failure);
        error = "cannot read the window's pixels (is all of it on the screen?)";
        return false;
    }
    const int length = xcb_get_image_data_length(image);
    const int pixels = state->width * state->height;
    // The copy below reads four bytes per pixel, so the reply must hold that many: 800 by 600
    // needs 1,920,000 bytes.
    if ((image->depth != 24 && image->depth != 32) || length < pixels * 4) {
        std::free(image);
        error = "the display's depth is not 24 or 32 bits";
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, state->width, state->height);
    cairo_surface_flush(surface);
    const uint8_t* source = xcb_get_image_data(image);
    uint8_t* target = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < state->height; ++y) {
        for (int x = 0; x < state->width; ++x) {
            uint32_t word = 0;
            // Source rows are read as tightly packed, while target rows start at multiples of
            // cairo's stride, which may be larger than the row's pixels.
            std::memcpy(&word, source + (static_cast<std::size_t>(y) * state->width + x) * 4, 4);
            word |= kOpaque; // the window has no alpha of its own
            std::memcpy(target + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &word, 4);
        }
    }
    std::free(image);
    // Tells cairo that the pixels were changed behind its back; this is required after direct
    // writes and before the surface is used again.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) {
        error = "cannot write '" + path + "': " + cairo_status_to_string(written);
        return false;
    }
    return true;
}

} // namespace vantor::host
