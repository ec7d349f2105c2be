#include "platform/linux/ui/xcb_reply.h"

#include "platform/clock.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <xcb/bigreq.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>

namespace vantor::platform {

void* replyWithin(xcb_connection_t* connection, unsigned int sequence, int limitMs) {
    if (xcb_connection_has_error(connection) != 0 || xcb_flush(connection) <= 0) {
        return nullptr;
    }
    const uint64_t end = monotonicMilliseconds() + static_cast<uint64_t>(limitMs > 0 ? limitMs : 0);
    const int socket = xcb_get_file_descriptor(connection);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        // Reads whatever the socket holds without waiting (libxcb declares it in xcbext.h);
        // 1 once the answer is known, or the connection broke (neither reply nor error).
        if (xcb_poll_for_reply(connection, sequence, &reply, &error) != 0) {
            std::free(error);
            return reply;
        }
        const uint64_t now = monotonicMilliseconds();
        if (now >= end) {
            break;
        }
        pollfd readable{socket, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(end - now)) < 0 && errno != EINTR) {
            break;
        }
    }
    xcb_discard_reply(connection, sequence);
    return nullptr;
}

bool syncWithin(xcb_connection_t* connection, int limitMs) {
    auto focus = replyWithin<xcb_get_input_focus_reply_t>(connection,
                                                          xcb_get_input_focus(connection), limitMs);
    const bool answered = focus != nullptr;
    return answered;
}

bool settleNewWindow(xcb_connection_t* connection, xcb_void_cookie_t created) {
    xcb_prefetch_extension_data(connection, &xcb_shape_id);
    xcb_prefetch_extension_data(connection, &xcb_big_requests_id);
    xcb_prefetch_extension_data(connection, &xcb_shm_id);
    if (!syncWithin(connection)) {
        return false;
    }
    // Everything sent before the round trip is answered by now: the create's error, if any,
    // is known without waiting.
    void* none = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection, created.sequence, &none, &error) == 0 || error != nullptr) {
        std::free(error);
        return false;
    }
    // The size limit's request needs the BIG-REQUESTS answer, which is in now.
    xcb_prefetch_maximum_request_length(connection);
    return syncWithin(connection);
}

} // namespace vantor::platform
