#pragma once
// Sending a finished frame (a Surface of premultiplied ARGB words) to an X window with put-image
// requests: in strips that fit the server's request limit, in the server's byte order.

#include "platform/canvas.h"

#include <cstdint>
#include <xcb/xcb.h>

namespace vantor::platform {

struct FrameUploadFormat {
    uint8_t depth = 0;
    bool usable = false;    // the server takes 32-bit pixels at this depth
    bool swapBytes = false; // its byte order differs from ours
    uint32_t maxRequestBytes = 0;
};

FrameUploadFormat frameUploadFormat(xcb_connection_t* connection, const xcb_screen_t& screen);

// The frame's top-left width x height pixels (clipped to the frame) to `window` at (0, 0).
void uploadFrame(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
                 const FrameUploadFormat& format, const Surface& frame, int width, int height);

} // namespace vantor::platform
