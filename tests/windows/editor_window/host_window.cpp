// The test host's frame window and its captures.
#include "host_window.h"

#include <chrono>

namespace vantor::test {

namespace {

constexpr const wchar_t* kHostClass = L"VantorTestHostFrame";

bool registerHostClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kHostClass;
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool HostWindow::open(int width, int height) {
    if (!registerHostClass()) {
        return false;
    }
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT outer{0, 0, width, height};
    ::AdjustWindowRect(&outer, kStyle, FALSE);
    frame = ::CreateWindowExW(0, kHostClass, L"Test host", kStyle, 10, 10, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
    if (frame == nullptr) {
        return false;
    }
    ::ShowWindow(frame, SW_SHOW);
    pumpFor(50);
    return true;
}

void HostWindow::destroy() {
    if (frame != nullptr) {
        ::DestroyWindow(frame);
        frame = nullptr;
        pumpFor(20);
    }
}

void HostWindow::pumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (std::chrono::steady_clock::now() < end);
}

std::vector<HWND> HostWindow::children() const {
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(frame, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        found.push_back(child);
    }
    return found;
}

SIZE clientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

std::vector<Rgb> capture(HWND window) {
    const SIZE size = clientSize(window);
    if (size.cx <= 0 || size.cy <= 0) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<Rgb> pixels;
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ before = ::SelectObject(memory, bitmap);
        if (::PrintWindow(window, memory, PW_CLIENTONLY) != FALSE) {
            ::GdiFlush();
            const auto* words = static_cast<const uint32_t*>(bits);
            pixels.assign(words, words + static_cast<size_t>(size.cx) * size.cy);
            for (Rgb& pixel : pixels) {
                pixel &= 0xFFFFFF;
            }
        }
        ::SelectObject(memory, before);
    }
    if (bitmap != nullptr) {
        ::DeleteObject(bitmap);
    }
    if (memory != nullptr) {
        ::DeleteDC(memory);
    }
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

Rgb pixelOf(const std::vector<Rgb>& pixels, HWND window, int x, int y) {
    const SIZE size = clientSize(window);
    if (x < 0 || y < 0 || x >= size.cx || y >= size.cy ||
        pixels.size() != static_cast<size_t>(size.cx) * size.cy) {
        return 0;
    }
    return pixels[static_cast<size_t>(y) * size.cx + x];
}

} // namespace vantor::test
