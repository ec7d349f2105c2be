#include "platform/linux/ui/xcb_atoms.h"

#include "platform/linux/ui/xcb_reply.h"

#include <cstring>
#include <vector>

namespace vantor::platform {

void internAtoms(xcb_connection_t* connection, const char* const* names, xcb_atom_t* atoms,
                 std::size_t count) {
    std::vector<xcb_intern_atom_cookie_t> cookies(count);
    for (std::size_t i = 0; i < count; ++i) {
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    }
    // A server that let one answer run out of time is not waited for again.
    int limitMs = kReplyLimitMs;
    for (std::size_t i = 0; i < count; ++i) {
        auto reply = replyWithin<xcb_intern_atom_reply_t>(connection, cookies[i], limitMs);
        limitMs = reply != nullptr ? limitMs : 0;
        atoms[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
}

} // namespace vantor::platform
