#include "platform/linux/ui/xcb_atoms.h"
#include "platform/linux/ui/xcb_display.h"
#include "platform/linux/ui/xcb_reply.h"
#include "platform/screen_metrics.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <xcb/xcb.h>

namespace vantor::platform {

namespace {

constexpr double kMillimetresPerInch = 25.4;

enum Atom : std::size_t { kCurrentDesktop, kWorkArea, kAtomCount };
constexpr const char* kAtomNames[kAtomCount] = {"_NET_CURRENT_DESKTOP", "_NET_WORKAREA"};

// A property of the root window; null when missing.
XcbOwned<xcb_get_property_reply_t> rootProperty(xcb_connection_t* connection, xcb_window_t root,
                                                xcb_atom_t property, xcb_atom_t type,
                                                uint32_t words) {
    if (property == XCB_ATOM_NONE) {
        return nullptr;
    }
    auto reply = replyWithin<xcb_get_property_reply_t>(
        connection, xcb_get_property(connection, 0, root, property, type, 0, words));
    if (reply != nullptr && xcb_get_property_value_length(reply.get()) <= 0) {
        return nullptr;
    }
    return reply;
}

uint32_t currentDesktop(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t property) {
    uint32_t desktop = 0;
    if (const auto reply = rootProperty(connection, root, property, XCB_ATOM_CARDINAL, 1)) {
        if (xcb_get_property_value_length(reply.get()) >= 4) {
            desktop = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        }
    }
    return desktop;
}

void readWorkArea(xcb_connection_t* connection, xcb_window_t root, ScreenMetrics& metrics) {
    xcb_atom_t atoms[kAtomCount] = {};
    internAtoms(connection, kAtomNames, atoms, kAtomCount);
    const uint32_t desktop = currentDesktop(connection, root, atoms[kCurrentDesktop]);
    constexpr uint32_t kWordsPerArea = 4;
    constexpr uint32_t kMaxDesktops = 64;
    const auto reply = rootProperty(connection, root, atoms[kWorkArea], XCB_ATOM_CARDINAL,
                                    kWordsPerArea * kMaxDesktops);
    if (reply == nullptr) {
        return;
    }
    const auto words = static_cast<uint32_t>(xcb_get_property_value_length(reply.get())) / 4;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const uint32_t first = (desktop + 1) * kWordsPerArea <= words ? desktop * kWordsPerArea : 0;
    if (first + kWordsPerArea <= words) {
        metrics.workLeft = static_cast<int>(values[first]);
        metrics.workTop = static_cast<int>(values[first + 1]);
        metrics.workWidth = static_cast<int>(values[first + 2]);
        metrics.workHeight = static_cast<int>(values[first + 3]);
    }
}

// "Xft.dpi:\t144" among the resource lines.
int resourceDpi(xcb_connection_t* connection, xcb_window_t root) {
    constexpr uint32_t kMaxResourceWords = 16384;
    const auto reply = rootProperty(connection, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING,
                                    kMaxResourceWords);
    if (reply == nullptr) {
        return 0;
    }
    std::string_view resources(
        static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    int dpi = 0;
    constexpr std::string_view kKey = "Xft.dpi:";
    std::size_t at = 0;
    while (at < resources.size()) {
        const std::size_t end = std::min(resources.find('\n', at), resources.size());
        const std::string_view line = resources.substr(at, end - at);
        if (line.substr(0, kKey.size()) == kKey) {
            std::string_view value = line.substr(kKey.size());
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            // Fractions (144.5) count by their whole part.
            for (const char c : value) {
                if (c < '0' || c > '9' || dpi > 100000) {
                    break;
                }
                dpi = dpi * 10 + (c - '0');
            }
            break;
        }
        at = end + 1;
    }
    return dpi;
}

// Where `window` lies on the screen: its size, and its corner in the root's coordinates.
void readWindowArea(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                    ScreenMetrics& metrics) {
    const auto geometry =
        replyWithin<xcb_get_geometry_reply_t>(connection, xcb_get_geometry(connection, window));
    const auto corner = replyWithin<xcb_translate_coordinates_reply_t>(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0));
    if (geometry == nullptr || corner == nullptr) {
        return;
    }
    metrics.windowLeft = corner->dst_x;
    metrics.windowTop = corner->dst_y;
    metrics.windowWidth = geometry->width;
    metrics.windowHeight = geometry->height;
}

} // namespace

bool readScreenMetrics(ScreenMetrics& metrics, uintptr_t window) {
    metrics = ScreenMetrics{};
    xcb_screen_t* found = nullptr;
    xcb_connection_t* connection = connectToDisplay(found);
    if (connection == nullptr) {
        return false;
    }
    const xcb_screen_t& screen = *found;
    metrics.screenWidth = screen.width_in_pixels;
    metrics.screenHeight = screen.height_in_pixels;
    if (screen.width_in_millimeters > 0) {
        metrics.screenDpi = static_cast<int>(
            screen.width_in_pixels * kMillimetresPerInch / screen.width_in_millimeters + 0.5);
    }
    readWorkArea(connection, screen.root, metrics);
    metrics.settingDpi = resourceDpi(connection, screen.root);
    if (window != 0) {
        readWindowArea(connection, screen.root, static_cast<xcb_window_t>(window), metrics);
    }
    xcb_disconnect(connection);
    return true;
}

} // namespace vantor::platform
