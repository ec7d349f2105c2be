#include "platform/linux/ui/xcb_frame_upload.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantor::platform {

namespace {

// The put-image request's fixed part, in bytes.
constexpr uint32_t kPutImageHeader = 24;
// At most this many bytes per request, so that one request never holds the connection for long.
constexpr uint32_t kMaxStripBytes = 256 * 1024;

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

void uploadFrame(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
                 const FrameUploadFormat& format, const Surface& frame, int width, int height) {
    if (!format.usable || frame.empty() || format.maxRequestBytes <= kPutImageHeader) {
        return;
    }
    const uint32_t* pixels = frame.pixels();
    width = std::min(width, frame.width());
    height = std::min(height, frame.height());
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const int stride = frame.stride();
    const uint32_t rowBytes = static_cast<uint32_t>(width) * 4u;
    const uint32_t room = std::min(kMaxStripBytes, format.maxRequestBytes - kPutImageHeader);
    const int stripRows = std::max(1, static_cast<int>(room / rowBytes));
    std::vector<uint8_t> packed;
    for (int top = 0; top < height; top += stripRows) {
        const int rows = std::min(stripRows, height - top);
        const auto* first =
            reinterpret_cast<const uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(top) * stride;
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
                      static_cast<uint16_t>(width), static_cast<uint16_t>(rows), 0,
                      static_cast<int16_t>(top), 0, format.depth,
                      static_cast<uint32_t>(rows) * rowBytes, data);
    }
    xcb_flush(connection);
}

} // namespace vantor::platform
