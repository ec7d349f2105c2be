#pragma once
// Waiting for the server's answer to one request for a fixed time at most. libxcb's own reply
// calls wait as long as the connection stays up, so a server that is stopped or stalled (a
// grab, a debugger, a frozen compositor) would hold the host's UI thread for good; every reply
// the plug-in's windows and queries wait for goes through here instead.
//
// Called on the thread that owns the connection (the UI thread); never starts a thread.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace vantor::platform {

// The longest any one answer is waited for.
inline constexpr int kReplyLimitMs = 250;

// What libxcb hands over (replies, events, errors) is freed with the C library's free.
struct XcbFree {
    void operator()(void* owned) const noexcept { std::free(owned); }
};
template <typename T> using XcbOwned = std::unique_ptr<T, XcbFree>;

// An event's type: its response_type without the top bit, which marks an event that another
// client sent (SendEvent). 0 is an error reply.
inline constexpr uint8_t kEventTypeMask = 0x7F;
constexpr uint8_t eventType(const xcb_generic_event_t& event) {
    return event.response_type & kEventTypeMask;
}

// The reply to the request with this sequence number, the caller's to free; null when the
// server answered with an error, did not answer within `limitMs`, or the connection is broken.
// An answer that comes later is dropped by libxcb.
void* replyWithin(xcb_connection_t* connection, unsigned int sequence, int limitMs = kReplyLimitMs);

template <typename Reply, typename Cookie>
XcbOwned<Reply> replyWithin(xcb_connection_t* connection, Cookie cookie,
                            int limitMs = kReplyLimitMs) {
    return XcbOwned<Reply>(static_cast<Reply*>(replyWithin(connection, cookie.sequence, limitMs)));
}

// One round trip: true once the server has handled every request sent before, within
// `limitMs`. The answers to those requests are then read in, so libxcb's calls that wait for
// one of them (extension data, key symbols, the request size limit) return at once.
bool syncWithin(xcb_connection_t* connection, int limitMs = kReplyLimitMs);

// After a new window's create request (checked) and the requests of its set-up, including
// xcb_key_symbols_alloc: waits, bounded, until the server has handled them all, and has the
// answers that libxcb and its helpers would otherwise wait for later without a limit (the SHAPE,
// BIG-REQUESTS and MIT-SHM extensions, the request size limit, the keyboard mapping) read in now.
// False when the window was not created or the server did not answer in time; the connection
// is then of no use to a window that must never wait.
bool settleNewWindow(xcb_connection_t* connection, xcb_void_cookie_t created);

} // namespace vantor::platform
