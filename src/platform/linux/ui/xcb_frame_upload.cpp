#include "platform/linux/ui/xcb_frame_upload.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <xcb/xcbext.h>

namespace vantor::platform {

namespace {

// The put-image request's fixed part, in bytes.
constexpr uint32_t kPutImageHeader = 24;
// At most this many bytes per request, so that one request never holds the connection for long.
constexpr uint32_t kMaxStripBytes = 256 * 1024;
// Held areas past this many are sent as their bounding box.
constexpr std::size_t kMaxHeldAreas = 32;

uint8_t bitsPerPixel(xcb_connection_t* connection, uint8_t depth) {
    xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(xcb_get_setup(connection));
    for (; it.rem > 0; xcb_format_next(&it)) {
        if (it.data->depth == depth) {
            return it.data->bits_per_pixel;
        }
    }
    return 0;
}

bool nativeIsLittleEndian() {
    const uint32_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

uint32_t swapped(uint32_t word) {
    return (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
}

// A server reached through a local socket shares this machine's memory; one over TCP (a remote
// display) may have a segment of the same number that is not ours.
bool onThisMachine(xcb_connection_t* connection) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address),
                       &length) == 0 &&
           address.ss_family == AF_UNIX;
}

} // namespace

FrameUploadFormat frameUploadFormat(xcb_connection_t* connection, const xcb_screen_t& screen) {
    FrameUploadFormat format;
    format.depth = screen.root_depth;
    format.usable =
        (format.depth == 24 || format.depth == 32) && bitsPerPixel(connection, format.depth) == 32;
    const bool serverLittleEndian =
        xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    format.swapBytes = serverLittleEndian != nativeIsLittleEndian();
    format.maxRequestBytes = xcb_get_maximum_request_length(connection) * 4u;
    return format;
}

void FrameUpload::setUp(xcb_connection_t* serverConnection, const xcb_screen_t& screen,
                        xcb_window_t target, xcb_gcontext_t context, bool mayShare) {
    connection = serverConnection;
    window = target;
    gc = context;
    format = frameUploadFormat(connection, screen);
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    sharedMemory = mayShare && shm != nullptr && shm->present != 0 && format.usable &&
                   !format.swapBytes && std::getenv("VANTOR_NO_MITSHM") == nullptr &&
                   onThisMachine(connection);
}

void FrameUpload::release() {
    if (connection == nullptr) {
        return;
    }
    if (reading) {
        xcb_discard_reply(connection, readSequence);
        reading = false;
    }
    segment.release(connection);
    held.clear();
}

bool FrameUpload::serverStillReading() {
    if (!reading) {
        return false;
    }
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_connection_has_error(connection) == 0 &&
        xcb_poll_for_reply(connection, readSequence, &reply, &error) == 0) {
        return true;
    }
    std::free(reply);
    std::free(error);
    reading = false;
    return false;
}

void FrameUpload::hold(std::span<const PixelRect> areas) {
    held.insert(held.end(), areas.begin(), areas.end());
    if (held.size() > kMaxHeldAreas) {
        PixelRect box = held.front();
        for (const PixelRect& r : held) {
            const int right = std::max(box.x + box.w, r.x + r.w);
            const int bottom = std::max(box.y + box.h, r.y + r.h);
            box.x = std::min(box.x, r.x);
            box.y = std::min(box.y, r.y);
            box.w = right - box.x;
            box.h = bottom - box.y;
        }
        held.assign(1, box);
    }
}

void FrameUpload::send(const Surface& frame, std::span<const PixelRect> areas, int width,
                       int height) {
    if (connection == nullptr || !format.usable || frame.empty() ||
        format.maxRequestBytes <= kPutImageHeader) {
        return;
    }
    width = std::min(width, frame.width());
    height = std::min(height, frame.height());
    if (serverStillReading()) {
        if (!areas.empty()) {
            hold(areas);
            ++sent.heldBack;
        }
        return;
    }
    batch.clear();
    for (const PixelRect& area : held) {
        batch.push_back(cutToSize(area, width, height));
    }
    held.clear();
    for (const PixelRect& area : areas) {
        batch.push_back(cutToSize(area, width, height));
    }
    std::erase_if(batch, [](const PixelRect& r) { return r.w <= 0; });
    if (batch.empty() || frame.pixels() == nullptr) {
        return;
    }

    bool shared = false;
    if (sharedMemory) {
        if (segment.width() != frame.width() || segment.height() != frame.height()) {
            segment.create(connection, frame.width(), frame.height());
        }
        const XcbShmSegment::Status status = segment.poll(connection);
        // Until the server has answered the attach, frames go by the request stream; if it
        // refused, they always will.
        sharedMemory =
            status != XcbShmSegment::Status::Refused && status != XcbShmSegment::Status::None;
        shared = status == XcbShmSegment::Status::Ready;
    }
    for (const PixelRect& area : batch) {
        if (shared) {
            putShared(frame, area);
        } else {
            putImage(frame, area);
        }
        sent.pixelBytes += static_cast<uint64_t>(area.w) * static_cast<uint64_t>(area.h) * 4u;
    }
    if (shared) {
        readSequence = xcb_get_input_focus(connection).sequence;
        reading = true;
    }
    xcb_flush(connection);
}

void FrameUpload::putShared(const Surface& frame, const PixelRect& area) {
    const auto* source = reinterpret_cast<const uint8_t*>(frame.pixels());
    const int stride = frame.stride();
    const std::size_t segmentStride = static_cast<std::size_t>(segment.width()) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(area.w) * 4;
    for (int row = area.y; row < area.y + area.h; ++row) {
        std::memcpy(segment.pixels() + static_cast<std::size_t>(row) * segmentStride +
                        static_cast<std::size_t>(area.x) * 4,
                    source + static_cast<std::ptrdiff_t>(row) * stride +
                        static_cast<std::ptrdiff_t>(area.x) * 4,
                    rowBytes);
    }
    xcb_shm_put_image(connection, window, gc, static_cast<uint16_t>(segment.width()),
                      static_cast<uint16_t>(segment.height()), static_cast<uint16_t>(area.x),
                      static_cast<uint16_t>(area.y), static_cast<uint16_t>(area.w),
                      static_cast<uint16_t>(area.h), static_cast<int16_t>(area.x),
                      static_cast<int16_t>(area.y), format.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      segment.id(), 0);
    ++sent.imageRequests;
    ++sent.sharedRequests;
}

void FrameUpload::putImage(const Surface& frame, const PixelRect& area) {
    const auto* pixels = reinterpret_cast<const uint8_t*>(frame.pixels());
    const int stride = frame.stride();
    const uint32_t rowBytes = static_cast<uint32_t>(area.w) * 4u;
    const uint32_t room = std::min(kMaxStripBytes, format.maxRequestBytes - kPutImageHeader);
    const int stripRows = std::max(1, static_cast<int>(room / rowBytes));
    for (int top = area.y; top < area.y + area.h; top += stripRows) {
        const int rows = std::min(stripRows, area.y + area.h - top);
        const uint8_t* first = pixels + static_cast<std::ptrdiff_t>(top) * stride +
                               static_cast<std::ptrdiff_t>(area.x) * 4;
        const uint8_t* data = first;
        if (format.swapBytes || stride != static_cast<int>(rowBytes)) {
            packed.resize(static_cast<std::size_t>(rows) * rowBytes);
            for (int row = 0; row < rows; ++row) {
                uint8_t* target = packed.data() + static_cast<std::size_t>(row) * rowBytes;
                std::memcpy(target, first + static_cast<std::ptrdiff_t>(row) * stride, rowBytes);
                for (uint32_t i = 0; format.swapBytes && i < rowBytes; i += 4) {
                    uint32_t word = 0;
                    std::memcpy(&word, target + i, 4);
                    word = swapped(word);
                    std::memcpy(target + i, &word, 4);
                }
            }
            data = packed.data();
        }
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc,
                      static_cast<uint16_t>(area.w), static_cast<uint16_t>(rows),
                      static_cast<int16_t>(area.x), static_cast<int16_t>(top), 0, format.depth,
                      static_cast<uint32_t>(rows) * rowBytes, data);
        ++sent.imageRequests;
    }
}

} // namespace vantor::platform
