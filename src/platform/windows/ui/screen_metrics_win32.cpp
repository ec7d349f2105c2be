// What the display says on Win32: the monitor's work area (the screen without the taskbar and
// docked bars), the DPI the window is drawn at, and the window's own rectangle. Nothing here
// waits on anything but these calls.

#include "platform/screen_metrics.h"

#include <windows.h>

namespace vantor::platform {

namespace {

// GetDpiForWindow came with Windows 10 (1607); earlier systems and Wine versions lack it, so it
// is looked up by name instead of imported.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

int dpiOfWindow(HWND window) {
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (window == nullptr || user32 == nullptr) {
        return 0;
    }
    const auto call = reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void (*)()>(::GetProcAddress(user32, "GetDpiForWindow")));
    return call != nullptr ? static_cast<int>(call(window)) : 0;
}

// The desktop's logical pixels per inch, as GDI has them for the whole screen.
int desktopDpi() {
    HDC screen = ::GetDC(nullptr);
    if (screen == nullptr) {
        return 0;
    }
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

bool readScreenMetrics(ScreenMetrics& metrics, uintptr_t window) {
    metrics = ScreenMetrics{};
    HWND asked = reinterpret_cast<HWND>(window);
    if (asked != nullptr && ::IsWindow(asked) == FALSE) {
        asked = nullptr;
    }
    HMONITOR monitor = asked != nullptr ? ::MonitorFromWindow(asked, MONITOR_DEFAULTTONEAREST)
                                        : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor == nullptr || ::GetMonitorInfoW(monitor, &info) == FALSE) {
        return false;
    }
    metrics.workLeft = info.rcWork.left;
    metrics.workTop = info.rcWork.top;
    metrics.workWidth = info.rcWork.right - info.rcWork.left;
    metrics.workHeight = info.rcWork.bottom - info.rcWork.top;
    metrics.screenWidth = info.rcMonitor.right - info.rcMonitor.left;
    metrics.screenHeight = info.rcMonitor.bottom - info.rcMonitor.top;
    metrics.screenDpi = desktopDpi();
    const int windowDpi = dpiOfWindow(asked);
    metrics.settingDpi = windowDpi > 0 ? windowDpi : metrics.screenDpi;
    RECT rect{};
    if (asked != nullptr && ::GetWindowRect(asked, &rect) != FALSE) {
        metrics.windowLeft = rect.left;
        metrics.windowTop = rect.top;
        metrics.windowWidth = rect.right - rect.left;
        metrics.windowHeight = rect.bottom - rect.top;
    }
    return true;
}

} // namespace vantor::platform
