// The plug-in's dialogs on Win32: a top-level popup owned by the host's top-level window (the
// system keeps an owned window above its owner and hides it with it). The window procedure
// only queues what arrives; the editor's idle pump, run by the editor window's own timer,
// drains the queue, so no message waits for the dialog's rules and no loop of the dialog's
// own ever runs. Painting copies the last presented frame, as the editor's window does.

#include "platform/dialog_window.h"
#include "platform/windows/ui/dark_caption.h"
#include "platform/windows/ui/editor_window_class.h"
#include "platform/windows/ui/frame_paint.h"
#include "platform/windows/ui/rounded_region.h"
#include "platform/windows/ui/window_event_queue.h"
#include "platform/windows/wide_text.h"

#include <algorithm>
#include <memory>
#include <windows.h>
#include <windowsx.h>

namespace vantor::platform {

namespace {

constexpr std::size_t kTitleCapacity = 128;

// A dialog that keeps the system's frame has a caption with a close button; one that draws its
// own has none, and is moved by its own rules (startMove).
constexpr DWORD kFramedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFramelessStyle = WS_POPUP | WS_CLIPCHILDREN;

// The rectangle a window may take on the screen: the work area of the monitor nearest `window`
// (the primary's without one).
RECT workAreaNear(HWND window) {
    HMONITOR monitor = window != nullptr
                           ? ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                           : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info) != FALSE) {
        return info.rcWork;
    }
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// The outer rectangle's top-left for a window of outerWidth x outerHeight: centred over the
// owner, or over the work area without one, and kept within the work area.
POINT centredOrigin(HWND owner, int outerWidth, int outerHeight) {
    const RECT work = workAreaNear(owner);
    RECT area = work;
    if (owner != nullptr) {
        RECT ownerRect{};
        if (::GetWindowRect(owner, &ownerRect) != FALSE) {
            area = ownerRect;
        }
    }
    POINT origin{area.left + (area.right - area.left - outerWidth) / 2,
                 area.top + (area.bottom - area.top - outerHeight) / 2};
    origin.x = std::max(std::min(origin.x, work.right - outerWidth), work.left);
    origin.y = std::max(std::min(origin.y, work.bottom - outerHeight), work.top);
    return origin;
}

// What the window procedure works on; DialogWindow::State is this and nothing more.
struct Win32DialogCore {
    HWND window = nullptr; // none once destroyed, by close() or with its owner
    int width = 0;
    int height = 0;
    windows::DialogEventQueue events;
    const Surface* shown = nullptr; // the frame last presented, owned by the dialog's owner

    void push(DialogEventKind kind, int x = 0, int y = 0) {
        DialogEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        events.push(event);
    }

    void paint(HWND hwnd) {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(hwnd, &paint);
        if (dc != nullptr && (shown == nullptr || !windows::copyFrameTo(dc, *shown))) {
            push(DialogEventKind::Expose);
        }
        ::EndPaint(hwnd, &paint);
    }

    void press(HWND hwnd, LPARAM lParam) {
        DialogEvent event;
        event.kind = DialogEventKind::LeftPress;
        event.x = GET_X_LPARAM(lParam);
        event.y = GET_Y_LPARAM(lParam);
        POINT onScreen{event.x, event.y};
        ::ClientToScreen(hwnd, &onScreen);
        event.rootX = onScreen.x;
        event.rootY = onScreen.y;
        events.push(event);
        // The release comes here even off the window, as X's implicit grab gives it on Linux.
        ::SetCapture(hwnd);
    }

    void release(HWND hwnd, LPARAM lParam) {
        if (::GetCapture() == hwnd) {
            ::ReleaseCapture();
        }
        push(DialogEventKind::LeftRelease, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    }

    // Its owner went and took the dialog with it: it reads as closed from the next event on.
    void destroyedUnderUs(HWND hwnd) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window = nullptr;
        shown = nullptr;
        push(DialogEventKind::Destroyed);
    }

    // True when the message was handled here, with its answer in `result`.
    bool handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        result = 0;
        switch (message) {
        case WM_PAINT:
            paint(hwnd);
            return true;
        case WM_PRINTCLIENT:
            if (wParam != 0 && shown != nullptr) {
                windows::copyFrameTo(reinterpret_cast<HDC>(wParam), *shown);
            }
            return true;
        case WM_ERASEBKGND:
            result = 1; // every frame covers the whole client
            return true;
        case WM_MOUSEMOVE:
            push(DialogEventKind::PointerMove, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return true;
        case WM_LBUTTONDOWN:
            press(hwnd, lParam);
            return true;
        case WM_LBUTTONUP:
            release(hwnd, lParam);
            return true;
        case WM_KEYDOWN: {
            DialogEvent event;
            event.kind = DialogEventKind::KeyPress;
            event.virtualKey = static_cast<int>(wParam);
            events.push(event);
            return true;
        }
        case WM_CLOSE:
            // The caption's close button or Alt+F4: the dialog's rules decide, nothing is
            // destroyed here.
            push(DialogEventKind::CloseRequest);
            return true;
        case WM_DESTROY:
            destroyedUnderUs(hwnd);
            return true;
        default:
            return false;
        }
    }
};

LRESULT CALLBACK dialogWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* core = reinterpret_cast<Win32DialogCore*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (core != nullptr && core->handle(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

struct DialogWindow::State : Win32DialogCore {};

DialogWindow::~DialogWindow() {
    close();
}

bool DialogWindow::open(uintptr_t owner, const DialogGeometry& geometry, const char* title) {
    if (state != nullptr || geometry.width <= 0 || geometry.height <= 0 ||
        !windows::registerDialogWindowClass(&dialogWindowProcedure)) {
        return false;
    }
    HWND ownerWindow = owner != 0 ? ::GetAncestor(reinterpret_cast<HWND>(owner), GA_ROOT) : nullptr;
    const bool ownFrame = geometry.cornerDiameter > 0;
    const DWORD style = ownFrame ? kFramelessStyle : kFramedStyle;
    // The client is the dialog's size; the system's frame, when it has one, goes around it.
    RECT outer{0, 0, geometry.width, geometry.height};
    ::AdjustWindowRectEx(&outer, style, FALSE, 0);
    const int outerWidth = outer.right - outer.left;
    const int outerHeight = outer.bottom - outer.top;
    const POINT origin = geometry.placed ? POINT{geometry.left, geometry.top}
                                         : centredOrigin(ownerWindow, outerWidth, outerHeight);

    auto opened = std::make_unique<State>();
    opened->width = geometry.width;
    opened->height = geometry.height;
    wchar_t wideTitle[kTitleCapacity] = L"";
    windows::widenInto(title != nullptr ? title : "", wideTitle, kTitleCapacity);
    HWND window = ::CreateWindowExW(0, windows::kDialogWindowClass, wideTitle, style, origin.x,
                                    origin.y, outerWidth, outerHeight, ownerWindow, nullptr,
                                    windows::thisModule(), opened.get());
    if (window == nullptr) {
        windows::unregisterDialogWindowClass();
        return false;
    }
    state = opened.release();
    state->window = window;
    if (ownFrame) {
        windows::applyRoundedRegion(window, geometry.width, geometry.height,
                                    geometry.cornerDiameter);
    } else {
        windows::applyDarkCaption(window);
    }
    ::ShowWindow(window, SW_SHOW);
    return true;
}

void DialogWindow::close() {
    if (state == nullptr) {
        return;
    }
    if (state->window != nullptr) {
        HWND window = state->window;
        // Destruction's own messages find no dialog any more.
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
    }
    delete state;
    state = nullptr;
    windows::unregisterDialogWindowClass();
}

uintptr_t DialogWindow::nativeHandle() const {
    return state != nullptr ? reinterpret_cast<uintptr_t>(state->window) : 0;
}

int DialogWindow::width() const {
    return state != nullptr ? state->width : 0;
}

int DialogWindow::height() const {
    return state != nullptr ? state->height : 0;
}

void DialogWindow::present(const Surface& frame) {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    state->shown = &frame;
    ::InvalidateRect(state->window, nullptr, FALSE);
}

bool DialogWindow::nextEvent(DialogEvent& event) {
    if (state == nullptr || !state->events.pop(event)) {
        return false;
    }
    if (event.kind == DialogEventKind::Destroyed) {
        delete state;
        state = nullptr;
        windows::unregisterDialogWindowClass();
    }
    return true;
}

void DialogWindow::raise() {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    // The system grants the foreground only to the process the user last worked in; the host's
    // is that process while its editor is clicked, and the window comes to the top either way.
    ::SetForegroundWindow(state->window);
    ::BringWindowToTop(state->window);
    ::SetFocus(state->window);
}

void DialogWindow::startMove(int rootX, int rootY) {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    // A press on the caption, as the system sees one: its own move loop follows the pointer
    // until the button goes up. Posted, not sent: the loop then runs from the host's message
    // loop once this idle call has returned, never inside it.
    ::ReleaseCapture();
    ::PostMessageW(state->window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(rootX, rootY));
}

} // namespace vantor::platform
