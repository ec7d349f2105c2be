#pragma once
// Sending areas of a finished frame (a Surface of premultiplied ARGB words) to an X window: from
// a shared-memory segment the server maps (MIT-SHM) when it offers that and runs on this
// machine, else with put-image requests in strips that fit the server's request limit, in the
// server's byte order.
//
// The server reads a shared segment when it handles the request, after the request has left
// here; until it has (a reply sent behind the puts says so), the segment is not written again:
// the areas of a send that comes too early are held and go with the next send. Nothing waits.
//
// One per window; UI thread only.

#include "platform/canvas.h"
#include "platform/child_window.h"
#include "platform/linux/ui/xcb_shm_segment.h"

#include <cstdint>
#include <span>
#include <vector>
#include <xcb/xcb.h>

namespace vantor::platform {

struct FrameUploadFormat {
    uint8_t depth = 0;
    bool usable = false;    // the server takes 32-bit pixels at this depth
    bool swapBytes = false; // its byte order differs from ours
    uint32_t maxRequestBytes = 0;
};

FrameUploadFormat frameUploadFormat(xcb_connection_t* connection, const xcb_screen_t& screen);

class FrameUpload {
public:
    // For `window` on `connection`, whose MIT-SHM answer (xcb_get_extension_data) must be in
    // already, so that asking does not wait. Without `mayShare`, never through shared memory.
    void setUp(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t window,
               xcb_gcontext_t gc, bool mayShare);
    // Sends `areas` of the frame (cut to width x height), and any held back before.
    void send(const Surface& frame, std::span<const PixelRect> areas, int width, int height);
    bool holdsAreas() const { return !held.empty(); }
    // Gives the shared segment back; before the window and its connection go.
    void release();
    const PresentCounters& counters() const { return sent; }

private:
    bool serverStillReading();
    void hold(std::span<const PixelRect> areas);
    void putImage(const Surface& frame, const PixelRect& area);
    void putShared(const Surface& frame, const PixelRect& area);

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    FrameUploadFormat format;
    bool sharedMemory = false; // offered, local and not switched off
    XcbShmSegment segment;
    bool reading = false;          // the server may still read the segment
    unsigned int readSequence = 0; // a request with a reply behind the last shared puts
    std::vector<PixelRect> held;
    std::vector<PixelRect> batch;
    std::vector<uint8_t> packed;
    PresentCounters sent;
};

} // namespace vantor::platform
