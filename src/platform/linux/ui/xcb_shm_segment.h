#pragma once
// One System V shared-memory segment that this process and the X server both map (MIT-SHM):
// the server reads put-image pixels straight from it instead of from the request stream. Made
// for one frame size; the server's answer to the attach is read later, without waiting.
//
// The segment is marked for removal as soon as it is attached here, so it goes away with the
// last process that maps it, even when the host dies without closing the editor.
//
// UI thread only.

#include <cstdint>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace vantor::platform {

class XcbShmSegment {
public:
    enum class Status : uint8_t {
        None,       // no segment
        Confirming, // attach sent, the server has not answered yet
        Ready,      // the server mapped it
        Refused,    // the server could not map it: frames go by the request stream
    };

    XcbShmSegment() = default;
    ~XcbShmSegment();
    XcbShmSegment(const XcbShmSegment&) = delete;
    XcbShmSegment& operator=(const XcbShmSegment&) = delete;

    // A segment for width x height 32-bit pixels, and the server asked to attach it. False
    // (Status None) when no segment could be made here.
    bool create(xcb_connection_t* connection, int width, int height);
    // The server detaches (after every request sent before) and this process unmaps.
    void release(xcb_connection_t* connection);
    // Reads the attach's answer if it has arrived, without waiting.
    Status poll(xcb_connection_t* connection);

    int width() const { return segmentWidth; }
    int height() const { return segmentHeight; }
    uint8_t* pixels() const { return memory; }
    xcb_shm_seg_t id() const { return segment; }

private:
    void unmap();

    uint8_t* memory = nullptr;
    xcb_shm_seg_t segment = 0;
    int segmentWidth = 0;
    int segmentHeight = 0;
    unsigned int attachSequence = 0;
    unsigned int syncSequence = 0; // a request with a reply after the attach
    Status status = Status::None;
};

} // namespace vantor::platform
