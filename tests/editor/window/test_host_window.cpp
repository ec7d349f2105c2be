#include "test_host_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xtest.h>

namespace vantor::test {

namespace {

std::atomic<int> errorsSeen{0};

int countXlibError(Display*, XErrorEvent*) {
    errorsSeen.fetch_add(1);
    return 0;
}

} // namespace

TestHostWindow::TestHostWindow() = default;

TestHostWindow::~TestHostWindow() {
    if (keySymbols != nullptr) {
        xcb_key_symbols_free(keySymbols);
    }
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
    if (display != nullptr) {
        if (hostWindow != 0) {
            XDestroyWindow(display, hostWindow);
        }
        XCloseDisplay(display);
    }
}

bool TestHostWindow::open(int width, int height, bool nested) {
    XSetErrorHandler(countXlibError);
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const int screen = DefaultScreen(display);
    hostWindow = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                     BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, hostWindow, "editor test host");
    editorParent = hostWindow;
    if (nested) {
        editorParent = XCreateSimpleWindow(
            display, hostWindow, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
            0, BlackPixel(display, screen), BlackPixel(display, screen));
        XMapWindow(display, editorParent);
    }
    XMapWindow(display, hostWindow);
    XSync(display, False);

    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        return false;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    keySymbols = xcb_key_symbols_alloc(connection);
    return keySymbols != nullptr;
}

void TestHostWindow::destroyParent() {
    XDestroyWindow(display, editorParent);
    if (editorParent == hostWindow) {
        hostWindow = 0;
    }
    editorParent = 0;
    XSync(display, False);
}

void TestHostWindow::unmapTopLevel() {
    XUnmapWindow(display, hostWindow);
    XSync(display, False);
}

void TestHostWindow::mapTopLevel() {
    XMapWindow(display, hostWindow);
    XSync(display, False);
}

int TestHostWindow::xlibErrors() {
    return errorsSeen.load();
}

void TestHostWindow::syncHost() {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

std::vector<xcb_window_t> TestHostWindow::childrenOf(xcb_window_t window) {
    std::vector<xcb_window_t> children;
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree != nullptr) {
        const xcb_window_t* list = xcb_query_tree_children(tree);
        children.assign(list, list + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return children;
}

xcb_window_t TestHostWindow::parentOf(xcb_window_t window) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const xcb_window_t parent = tree != nullptr ? tree->parent : 0;
    std::free(tree);
    return parent;
}

WindowGeometry TestHostWindow::geometryOf(xcb_window_t window) {
    WindowGeometry geometry;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (reply != nullptr) {
        geometry = {reply->x, reply->y, reply->width, reply->height};
        std::free(reply);
    }
    return geometry;
}

bool TestHostWindow::isMapped(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool mapped = reply != nullptr && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return mapped;
}

bool TestHostWindow::isViewable(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

uint32_t TestHostWindow::pixelAt(xcb_window_t window, int x, int y) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 1, 1, ~0u),
        nullptr);
    uint32_t pixel = 0;
    // The virtual screen is 24 bits deep in 32-bit pixels, in this machine's byte order.
    if (image != nullptr && xcb_get_image_data_length(image) >= 4) {
        std::memcpy(&pixel, xcb_get_image_data(image), sizeof pixel);
        pixel &= 0xFFFFFF;
    }
    std::free(image);
    return pixel;
}

xcb_window_t TestHostWindow::inputFocus() {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : 0;
    std::free(reply);
    return focus;
}

std::string TestHostWindow::nameOf(xcb_window_t window) {
    constexpr uint32_t kLongestName = 256;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, kLongestName),
        nullptr);
    std::string name;
    if (reply != nullptr) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return name;
}

void TestHostWindow::fake(uint8_t type, uint8_t detail, int16_t rootX, int16_t rootY) {
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, rootX, rootY, 0);
    roundTrip();
}

void TestHostWindow::roundTrip() {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void TestHostWindow::movePointer(xcb_window_t window, int x, int y) {
    xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window, root, static_cast<int16_t>(x),
                                  static_cast<int16_t>(y)),
        nullptr);
    if (onRoot == nullptr) {
        return;
    }
    fake(XCB_MOTION_NOTIFY, 0, onRoot->dst_x, onRoot->dst_y);
    std::free(onRoot);
}

void TestHostWindow::pressButton(int button) {
    fake(XCB_BUTTON_PRESS, static_cast<uint8_t>(button));
}

void TestHostWindow::releaseButton(int button) {
    fake(XCB_BUTTON_RELEASE, static_cast<uint8_t>(button));
}

void TestHostWindow::click(xcb_window_t window, int x, int y, int button) {
    movePointer(window, x, y);
    pressButton(button);
    releaseButton(button);
}

void TestHostWindow::tapKey(uint32_t keysym) {
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(keySymbols, keysym);
    if (codes == nullptr) {
        return;
    }
    const xcb_keycode_t code = codes[0];
    std::free(codes);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
}

void TestHostWindow::tapKeycode(uint8_t keycode, bool shifted) {
    xcb_keycode_t* shiftCodes =
        shifted ? xcb_key_symbols_get_keycode(keySymbols, XK_Shift_L) : nullptr;
    const xcb_keycode_t shift = shiftCodes != nullptr ? shiftCodes[0] : 0;
    std::free(shiftCodes);
    if (shift != 0) {
        fake(XCB_KEY_PRESS, shift);
    }
    fake(XCB_KEY_PRESS, keycode);
    fake(XCB_KEY_RELEASE, keycode);
    if (shift != 0) {
        fake(XCB_KEY_RELEASE, shift);
    }
}

} // namespace vantor::test
