#include "host_files.h"
#include "host_window.h"
#include "platform/canvas.h"
#include "platform/windows/wide_text.h"

#include <cstring>
#include <windows.h>

namespace vantor::host {

namespace {

constexpr const wchar_t* kWindowClass = L"VantorHostWindow";
// A fixed-size frame: the editor decides the size, not the user's dragging of the frame.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExtendedStyle = 0;
constexpr uint32_t kOpaque = 0xFF000000u;

LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool registerWindowClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = hostWindowProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

// The outer size of a frame whose client area is width x height.
SIZE frameSize(int width, int height) {
    RECT rect{0, 0, width, height};
    ::AdjustWindowRectEx(&rect, kStyle, FALSE, kExtendedStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

struct HostWindow::State {
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    bool closing = false;
};

namespace {

LRESULT CALLBACK hostWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The window's user data is the closing flag of its State.
    auto* closing = reinterpret_cast<bool*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_CLOSE:
        // The host's loop ends and closes the editor before the window goes: the editor's child
        // window must not be destroyed under it.
    case WM_DESTROY:
        if (closing != nullptr) {
            *closing = true;
        }
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

HostWindow::~HostWindow() {
    close();
}

bool HostWindow::open(int width, int height, const char* title, std::string& error) {
    close();
    if (!registerWindowClass()) {
        error = "cannot register the host window's class: " + lastSystemError();
        return false;
    }
    const SIZE frame = frameSize(width, height);
    const HWND window = ::CreateWindowExW(kExtendedStyle, kWindowClass,
                                          platform::windows::widenForDisplay(title).c_str(), kStyle,
                                          CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy, nullptr,
                                          nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        error = "cannot create the host window (is there a desktop to show it on?): " +
                lastSystemError();
        return false;
    }
    state = new State;
    state->window = window;
    state->width = width;
    state->height = height;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state->closing));
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    return true;
}

void HostWindow::close() {
    if (state == nullptr) {
        return;
    }
    ::SetWindowLongPtrW(state->window, GWLP_USERDATA, 0);
    ::DestroyWindow(state->window);
    delete state;
    state = nullptr;
}

uintptr_t HostWindow::handle() const {
    return state != nullptr ? reinterpret_cast<uintptr_t>(state->window) : 0;
}

void HostWindow::resize(int width, int height) {
    if (state == nullptr || width <= 0 || height <= 0) {
        return;
    }
    state->width = width;
    state->height = height;
    const SIZE frame = frameSize(width, height);
    ::SetWindowPos(state->window, nullptr, 0, 0, frame.cx, frame.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostWindow::waitForEvents(int timeoutMs) {
    if (state == nullptr || state->closing) {
        return;
    }
    // Wakes for any message of this thread's windows (the editor's child among them).
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeoutMs), QS_ALLINPUT);
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (message.message == WM_QUIT) {
            state->closing = true;
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

bool HostWindow::closeRequested() const {
    return state == nullptr || state->closing;
}

bool HostWindow::writePng(const std::string& path, std::string& error) const {
    if (state == nullptr) {
        error = "no window";
        return false;
    }
    const int width = state->width;
    const int height = state->height;
    platform::Surface surface;
    if (!surface.create(width, height)) {
        error = "cannot make a surface for the screenshot";
        return false;
    }
    // Everything pending painted first, the editor's child included, then the client area's
    // pixels as the screen shows them; PrintWindow when the window's DC cannot be read (it is
    // covered or off the screen), which asks the windows to paint into our bitmap instead.
    ::RedrawWindow(state->window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first, as the surface holds it
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC windowDc = ::GetDC(state->window);
    const HDC memoryDc = ::CreateCompatibleDC(windowDc);
    const HBITMAP bitmap = ::CreateDIBSection(windowDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool captured = false;
    if (memoryDc != nullptr && bitmap != nullptr) {
        const HGDIOBJ previous = ::SelectObject(memoryDc, bitmap);
        captured = ::BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != 0 ||
                   ::PrintWindow(state->window, memoryDc, PW_CLIENTONLY) != 0;
        ::GdiFlush();
        ::SelectObject(memoryDc, previous);
    }
    if (captured) {
        // The surface's pixels are its own block of words on Windows (canvas.h); the window has
        // no alpha of its own, so every pixel is opaque.
        auto* target = static_cast<uint32_t*>(surface.native());
        const auto* source = static_cast<const uint32_t*>(bits);
        const std::size_t count = static_cast<std::size_t>(width) * height;
        for (std::size_t i = 0; i < count; ++i) {
            target[i] = source[i] | kOpaque;
        }
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    if (memoryDc != nullptr) {
        ::DeleteDC(memoryDc);
    }
    ::ReleaseDC(state->window, windowDc);
    if (!captured) {
        error = "cannot read the window's pixels: " + lastSystemError();
        return false;
    }
    if (!surface.writePng(path.c_str())) {
        error = "cannot write '" + path + "' as PNG";
        return false;
    }
    return true;
}

} // namespace vantor::host
