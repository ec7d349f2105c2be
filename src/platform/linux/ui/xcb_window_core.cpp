#include "platform/linux/ui/xcb_window_core.h"

#include "platform/linux/ui/rounded_shape.h"
#include "platform/linux/ui/xcb_display.h"
#include "platform/linux/ui/xcb_reply.h"

#include <vector>
#include <xcb/shape.h>

namespace vantor::platform {

XcbWindowCore::~XcbWindowCore() {
    if (keySymbols != nullptr) {
        xcb_key_symbols_free(keySymbols);
    }
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
}

bool XcbWindowCore::connect(int windowWidth, int windowHeight) {
    connection = connectToDisplay(screen);
    width = windowWidth;
    height = windowHeight;
    return connection != nullptr;
}

xcb_void_cookie_t XcbWindowCore::createWindow(xcb_window_t parent, int x, int y,
                                              uint32_t eventMask) {
    window = xcb_generate_id(connection);
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, eventMask, screen->default_colormap};
    const xcb_void_cookie_t created = xcb_create_window_checked(
        connection, screen->root_depth, window, parent, static_cast<int16_t>(x),
        static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    gc = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    keySymbols = xcb_key_symbols_alloc(connection);
    return created;
}

void XcbWindowCore::roundCorners(int cornerDiameter) const {
    // Answered once per connection and kept by XCB: later calls cost nothing.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (shape == nullptr || shape->present == 0) {
        return;
    }
    const std::vector<ShapeBand> bands = roundedRectBands(width, height, cornerDiameter);
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(bands.size());
    for (const ShapeBand& band : bands) {
        rectangles.push_back({band.x, band.y, band.width, band.height});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_YX_BANDED, window, 0, 0,
                         static_cast<uint32_t>(rectangles.size()), rectangles.data());
}

bool XcbWindowCore::settle(xcb_void_cookie_t created) {
    if (!settleNewWindow(connection, created)) {
        return false;
    }
    upload.setUp(connection, *screen, window, gc, sharedFrames);
    return true;
}

void XcbWindowCore::destroyWindow() {
    upload.release();
    if (xcb_connection_has_error(connection) == 0) {
        xcb_free_gc(connection, gc);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }
}

void XcbWindowCore::present(const Surface& frame) {
    const PixelRect whole{0, 0, width, height};
    upload.send(frame, {&whole, 1}, width, height);
}

void XcbWindowCore::present(const Surface& frame, std::span<const PixelRect> areas) {
    upload.send(frame, areas, width, height);
}

xcb_generic_event_t* XcbWindowCore::poll(bool& failed) const {
    xcb_generic_event_t* raw =
        xcb_connection_has_error(connection) == 0 ? xcb_poll_for_event(connection) : nullptr;
    failed = raw == nullptr && xcb_connection_has_error(connection) != 0;
    return raw;
}

bool XcbWindowCore::serveHousekeeping(xcb_generic_event_t& raw) {
    switch (eventType(raw)) {
    case 0: {
        // An error about a request on our window (a present, a property) after its parent
        // took it away.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(raw);
        const auto& value = reinterpret_cast<const xcb_value_error_t&>(raw);
        return (error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE) &&
               value.bad_value == window;
    }
    case XCB_MAPPING_NOTIFY:
        if (keySymbols != nullptr) {
            xcb_refresh_keyboard_mapping(keySymbols,
                                         reinterpret_cast<xcb_mapping_notify_event_t*>(&raw));
        }
        return false;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t&>(raw).window == window;
    default:
        return false;
    }
}

} // namespace vantor::platform
