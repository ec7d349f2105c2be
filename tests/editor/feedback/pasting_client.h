/*
 * Keeps one XCB connection and one unmapped window for the object's lifetime and does all its work
 * through them. The lookups are blocking round trips: each sends a request, waits for the reply,
 * copies out what it needs and frees the reply, so a failed request shows up as 0, an empty text
 * or an empty list. paste() cannot block like that, because the selection's owner answers only
 * while `idle` runs; it alternates `idle` with event polling until the answer arrives, then hands
 * the property to readProperty(). Check ok() after construction, since the constructor reports a
 * failed connection in no other way.
 */
#pragma once
// Another X client on the test's virtual display, with a connection of its own: it pastes
// the CLIPBOARD selection the way an editor or a browser does (ConvertSelection into a property
// of its own window, then read that property), finds top-level windows by title, and asks a
// window to close the way a window manager does (WM_DELETE_WINDOW).
//
// The plug-in serves its selection only from the host's idle calls, so every wait here calls
// back into `idle` between polls, as a host's UI loop would keep running.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace vantor::test {

class PastingClient {
public:
    PastingClient() {
        // xcb_connect returns an object even when it fails, so the error has to be asked for
        // separately. On failure `window` stays 0, which is what ok() tests.
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) {
            return;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        window = xcb_generate_id(connection);
        const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
        // The window is never mapped; it exists to be the requestor that owns the pasted property.
        // The SelectionNotify answer is addressed to the requestor itself and needs no event mask.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                          mask);
        xcb_flush(connection);
    }
    // A connection in the error state must be disconnected as well, so this runs whether or not
    // ok() held. Copying is deleted because two objects would otherwise close the same connection.
    ~PastingClient() { xcb_disconnect(connection); }
    PastingClient(const PastingClient&) = delete;
    PastingClient& operator=(const PastingClient&) = delete;

    bool ok() const { return window != 0 && xcb_connection_has_error(connection) == 0; }

    // The 0 passed as only_if_exists makes the server create an unknown name, so a result of 0
    // means the request failed, not that the atom was missing.
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply != nullptr ? reply->atom : 0;
        std::free(reply);
        return value;
    }

    // Gives 0 both when nobody owns the selection and when the request fails.
    xcb_window_t selectionOwner(const char* selection) {
        xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom(selection)), nullptr);
        const xcb_window_t owner = reply != nullptr ? reply->owner : 0;
        std::free(reply);
        return owner;
    }

    struct Pasted {
        xcb_atom_t type = 0;
        // Bits per unit as the server reports them (8, 16 or 32); `bytes` is always counted in
        // bytes, whatever the format.
        uint8_t format = 0;
        std::string bytes;
    };

    // The CLIPBOARD converted to `target`; nothing when the owner refused or did not answer
    // within `timeoutMs` of idle calls.
    std::optional<Pasted> paste(const char* target, const std::function<void()>& idle,
                                int timeoutMs = 2000) {
        const xcb_atom_t property = atom("VANTOR_TEST_PASTE");
        const xcb_atom_t clipboard = atom("CLIPBOARD");
        xcb_convert_selection(connection, window, clipboard, atom(target), property,
                              XCB_CURRENT_TIME);
        // XCB only buffers the request, so without the flush the owner might not hear of it while
        // the loop below is already using up the timeout.
        xcb_flush(connection);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            idle();
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The top bit of response_type marks events sent by another client, as a selection
                // answer is: SelectionNotify is 31 and arrives as 159, and 159 & 0x7F gives 31
                // again.
                const bool answered = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
                // The property has to be copied out before the event is freed. Other events, such
                // as the property changes selected in the constructor, are dropped here.
                const xcb_atom_t given =
                    answered ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : 0;
                std::free(event);
                if (answered) {
                    // An owner refuses a target by answering with no property, which ends the wait
                    // at once instead of running into the timeout.
                    if (given == XCB_ATOM_NONE) {
                        return std::nullopt;
                    }
                    return readProperty(given);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return std::nullopt;
    }

    // Top-level windows (children of the root) whose WM_NAME is `title`.
    std::vector<xcb_window_t> topLevelsTitled(const std::string& title) {
        std::vector<xcb_window_t> found;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (tree == nullptr) {
            return found;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        // Only direct children of the root are compared; under a window manager that wraps windows
        // in frames, the titled window would sit a level deeper. A window that vanishes after the
        // tree was read gives an empty text and does not match a real title.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            if (textProperty(children[i], XCB_ATOM_WM_NAME) == title) {
                found.push_back(children[i]);
            }
        }
        std::free(tree);
        return found;
    }

    xcb_window_t transientFor(xcb_window_t of) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, of, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        xcb_window_t owner = 0;
        // A window id is one 32-bit unit. An unset property, or one of another type, has a value
        // length of 0, so the result stays 0.
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
            std::memcpy(&owner, xcb_get_property_value(reply), 4);
        }
        std::free(reply);
        return owner;
    }

    // What a window manager sends for its close button.
    void requestClose(xcb_window_t target) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = atom("WM_PROTOCOLS");
        // By the WM_PROTOCOLS convention the first data word names the protocol and the second
        // carries the timestamp; the remaining words stay zero from the initializer.
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the message to the client that created
        // `target`, whatever events that client selected.
        xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

    xcb_connection_t* raw() const { return connection; }
    xcb_window_t ownWindow() const { return window; }

    std::string textProperty(xcb_window_t of, xcb_atom_t property) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, of, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
            nullptr);
        std::string text;
        if (reply != nullptr) {
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return text;
    }

private:
    // Reads up to 4 MiB (1 << 20 units of 4 bytes). The delete flag of 1 removes the property once
    // it has been read to its end, so the next paste starts without leftovers. A failed read gives
    // a Pasted with type 0 and no bytes.
    Pasted readProperty(xcb_atom_t property) {
        Pasted pasted;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20),
                                   nullptr);
        if (reply != nullptr) {
            pasted.type = reply->type;
            pasted.format = reply->format;
            const int length = xcb_get_property_value_length(reply);
            pasted.bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                                static_cast<std::size_t>(length));
        }
        std::free(reply);
        return pasted;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_window_t window = 0;
};

} // namespace vantor::test
