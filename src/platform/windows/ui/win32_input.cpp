// Mouse, wheel and key messages to editor events.
#include "platform/windows/ui/win32_input.h"

#include <windowsx.h>

namespace vantor::platform::windows {

namespace {

void pointerEvent(WindowEventKind kind, WPARAM wParam, LPARAM lParam, WindowEvent& event) {
    event.kind = kind;
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    event.shift = (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0;
}

} // namespace

int WheelNotches::add(int delta) {
    // A turn back the other way starts counting afresh: what was left over pointed elsewhere.
    if ((partial > 0 && delta < 0) || (partial < 0 && delta > 0)) {
        partial = 0;
    }
    partial += delta;
    const int notches = partial / WHEEL_DELTA;
    partial -= notches * WHEEL_DELTA;
    return notches;
}

bool translateInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WheelNotches& wheel,
                    WindowEvent& event) {
    event = WindowEvent{};
    switch (message) {
    case WM_MOUSEMOVE:
        pointerEvent(WindowEventKind::PointerMove, wParam, lParam, event);
        return true;
    case WM_LBUTTONDOWN:
        pointerEvent(WindowEventKind::LeftPress, wParam, lParam, event);
        return true;
    case WM_LBUTTONDBLCLK:
        // The class asks for double clicks, so the second press of one arrives as this instead.
        pointerEvent(WindowEventKind::LeftDoubleClick, wParam, lParam, event);
        return true;
    case WM_LBUTTONUP:
        pointerEvent(WindowEventKind::LeftRelease, wParam, lParam, event);
        return true;
    case WM_RBUTTONDOWN:
        pointerEvent(WindowEventKind::RightPress, wParam, lParam, event);
        return true;
    case WM_MOUSEWHEEL: {
        const int notches = wheel.add(GET_WHEEL_DELTA_WPARAM(wParam));
        if (notches == 0) {
            return false;
        }
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(window, &at);
        pointerEvent(WindowEventKind::Wheel, wParam, MAKELPARAM(at.x, at.y), event);
        event.wheelSteps = notches;
        return true;
    }
    case WM_KEYDOWN:
        event.kind = WindowEventKind::KeyPress;
        event.virtualKey = static_cast<int>(wParam);
        event.shift = ::GetKeyState(VK_SHIFT) < 0;
        return true;
    case WM_MOUSELEAVE:
        event.kind = WindowEventKind::PointerLeave;
        return true;
    default:
        return false;
    }
}

} // namespace vantor::platform::windows
