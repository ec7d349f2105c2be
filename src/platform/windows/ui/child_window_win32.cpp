// The editor's child window on Win32. The window procedure only turns messages into editor
// events and queues them; the editor takes them in its idle pump, which the window's own
// 25 ms timer runs, so every event reaches the editor through the same guarded path as on
// Linux. Painting copies the editor's last presented frame, which the window keeps a pointer
// to, with one SetDIBitsToDevice clipped to what needs painting.

#include "platform/child_window.h"
#include "platform/windows/ui/dark_caption.h"
#include "platform/windows/ui/editor_window_class.h"
#include "platform/windows/ui/frame_paint.h"
#include "platform/windows/ui/rounded_region.h"
#include "platform/windows/ui/win32_input.h"
#include "platform/windows/ui/window_event_queue.h"
#include "platform/windows/wide_text.h"

#include <cstdlib>
#include <memory>
#include <windows.h>
#include <windowsx.h>

namespace vantor::platform {

namespace {

constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintTimerMs = 25; // the editor's repaint tick
constexpr std::size_t kTitleCapacity = 128;

// What the window procedure works on; ChildWindow::State is this and nothing more, named here
// because the procedure is no member of ChildWindow.
struct Win32WindowCore {
    HWND window = nullptr; // none once destroyed, by close() or with the host's parent
    HWND parent = nullptr; // none for a window of its own
    int width = 0;
    int height = 0;
    IdlePump pump;
    windows::WindowEventQueue events;
    windows::WheelNotches wheel;
    const Surface* shown = nullptr; // the frame last presented, owned by the editor
    PresentCounters counters;
    POINT lastPointer{};
    bool leftHeld = false;
    bool trackingLeave = false;
    bool wasViewable = false;

    bool viewable() const {
        // IsWindowVisible already asks every ancestor; a minimized frame shows nothing either.
        return window != nullptr && ::IsWindowVisible(window) != FALSE &&
               ::IsIconic(::GetAncestor(window, GA_ROOT)) == FALSE;
    }

    // A window that can be seen again after it could not lost what it showed meanwhile.
    void followViewability() {
        const bool now = viewable();
        if (now && !wasViewable) {
            WindowEvent shownAgain;
            shownAgain.kind = WindowEventKind::Shown;
            events.push(shownAgain);
        }
        wasViewable = now;
    }

    // Copies the shown frame to `dc`, whose clip limits it to what needs painting; false when
    // there is no frame yet.
    bool copyFrame(HDC dc) {
        if (shown == nullptr || !windows::copyFrameTo(dc, *shown)) {
            return false;
        }
        ++counters.imageRequests;
        return true;
    }

    void paint(HWND hwnd) {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(hwnd, &paint);
        if (dc != nullptr) {
            if (copyFrame(dc)) {
                const RECT& area = paint.rcPaint;
                counters.pixelBytes += static_cast<uint64_t>(area.right - area.left) *
                                       static_cast<uint64_t>(area.bottom - area.top) * 4u;
            } else {
                WindowEvent expose;
                expose.kind = WindowEventKind::Expose;
                events.push(expose);
            }
        }
        ::EndPaint(hwnd, &paint);
    }

    // The mouse stays with the editor while button 1 is held, as X grabs it on Linux, and a
    // capture taken away mid-drag (a host's window popping up) still ends the drag.
    void followButton(HWND hwnd, UINT message, LPARAM lParam) {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            leftHeld = true;
            ::SetCapture(hwnd);
            break;
        case WM_LBUTTONUP:
            leftHeld = false;
            if (::GetCapture() == hwnd) {
                ::ReleaseCapture();
            }
            break;
        case WM_CAPTURECHANGED:
            if (leftHeld && reinterpret_cast<HWND>(lParam) != hwnd) {
                leftHeld = false;
                WindowEvent release;
                release.kind = WindowEventKind::LeftRelease;
                release.x = lastPointer.x;
                release.y = lastPointer.y;
                events.push(release);
            }
            break;
        case WM_MOUSEMOVE:
            lastPointer = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Windows tells of the pointer leaving only when asked, once per asking.
            if (!trackingLeave) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
                trackingLeave = ::TrackMouseEvent(&track) != FALSE;
            }
            break;
        case WM_MOUSELEAVE:
            trackingLeave = false;
            break;
        default:
            break;
        }
    }

    void queueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        WindowEvent event;
        if (!windows::translateInput(hwnd, message, wParam, lParam, wheel, event)) {
            return;
        }
        // The editor takes one wheel event as one step: a message of several notches makes
        // as many events.
        const int repeats = event.kind == WindowEventKind::Wheel ? std::abs(event.wheelSteps) : 1;
        if (event.kind == WindowEventKind::Wheel) {
            event.wheelSteps = event.wheelSteps > 0 ? 1 : -1;
        }
        for (int i = 0; i < repeats; ++i) {
            events.push(event);
        }
    }

    // The parent went and took this window with it: the editor hears of it at once, since no
    // timer is left to run its pump.
    void destroyedUnderUs(HWND hwnd) {
        ::KillTimer(hwnd, kRepaintTimer);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window = nullptr;
        WindowEvent destroyed;
        destroyed.kind = WindowEventKind::Destroyed;
        events.push(destroyed);
        runPump(pump);
    }

    // Runs the pump from a copy: the pump may close the window, and this object with it.
    static void runPump(IdlePump pump) {
        if (pump.run != nullptr) {
            pump.run(pump.context);
        }
    }

    // True when the message was handled here, with its answer in `result`.
    bool handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        result = 0;
        switch (message) {
        case WM_TIMER:
            followViewability();
            runPump(pump); // last: `this` may be gone afterwards
            return true;
        case WM_PAINT:
            paint(hwnd);
            return true;
        case WM_PRINTCLIENT:
            if (wParam != 0) {
                copyFrame(reinterpret_cast<HDC>(wParam));
            }
            return true;
        case WM_ERASEBKGND:
            result = 1; // every frame covers the whole client
            return true;
        case WM_GETDLGCODE:
            // Hosts that run their windows as dialogs keep Tab, Enter and the arrows otherwise.
            result = DLGC_WANTALLKEYS;
            return true;
        case WM_DESTROY:
            destroyedUnderUs(hwnd); // last: `this` is gone afterwards
            return true;
        case WM_CAPTURECHANGED:
            followButton(hwnd, message, lParam);
            return true;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case WM_MOUSELEAVE:
            followButton(hwnd, message, lParam);
            queueInput(hwnd, message, wParam, lParam);
            return true;
        default:
            return false;
        }
    }
};

LRESULT CALLBACK editorWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* core = reinterpret_cast<Win32WindowCore*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (core != nullptr && core->handle(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

struct ChildWindow::State : Win32WindowCore {};

ChildWindow::~ChildWindow() {
    close();
}

bool ChildWindow::open(uintptr_t parent, int width, int height, const char* title, IdlePump pump) {
    if (state != nullptr || width <= 0 || height <= 0 ||
        !windows::registerEditorWindowClass(&editorWindowProcedure)) {
        return false;
    }
    auto opened = std::make_unique<State>();
    opened->parent = reinterpret_cast<HWND>(parent);
    opened->width = width;
    opened->height = height;
    opened->pump = pump;
    wchar_t wideTitle[kTitleCapacity] = L"";
    windows::widenInto(title != nullptr ? title : "", wideTitle, kTitleCapacity);
    // Without a host window the editor is a window of its own; a child needs a parent.
    const DWORD kind = opened->parent != nullptr ? WS_CHILD : WS_POPUP;
    HWND window = ::CreateWindowExW(0, windows::kEditorWindowClass, wideTitle,
                                    kind | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                    opened->parent, nullptr, windows::thisModule(), opened.get());
    if (window == nullptr) {
        windows::unregisterEditorWindowClass();
        return false;
    }
    state = opened.release();
    state->window = window;
    windows::applyRoundedRegion(window, width, height);
    if (state->parent != nullptr) {
        windows::applyDarkCaption(::GetAncestor(state->parent, GA_ROOT));
    }
    ::SetTimer(window, kRepaintTimer, kRepaintTimerMs, nullptr);
    state->wasViewable = state->viewable();
    return true;
}

void ChildWindow::close() {
    if (state == nullptr) {
        return;
    }
    if (state->window != nullptr) {
        HWND window = state->window;
        ::KillTimer(window, kRepaintTimer);
        // Destruction's own messages find no editor any more.
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        ::DestroyWindow(window);
    }
    delete state;
    state = nullptr;
    windows::unregisterEditorWindowClass();
}

uintptr_t ChildWindow::nativeHandle() const {
    return state != nullptr ? reinterpret_cast<uintptr_t>(state->window) : 0;
}

void ChildWindow::resize(int width, int height) {
    if (state == nullptr || state->window == nullptr || width <= 0 || height <= 0) {
        return;
    }
    state->width = width;
    state->height = height;
    ::SetWindowPos(state->window, nullptr, 0, 0, width, height,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    windows::applyRoundedRegion(state->window, width, height);
}

void ChildWindow::present(const Surface& frame) {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    state->shown = &frame;
    ++state->counters.frames;
    ::InvalidateRect(state->window, nullptr, FALSE);
}

bool ChildWindow::isViewable() const {
    return state != nullptr && state->viewable();
}

void ChildWindow::present(const Surface& frame, std::span<const PixelRect> areas) {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    state->shown = &frame;
    ++state->counters.frames;
    for (const PixelRect& area : areas) {
        const RECT rect{area.x, area.y, area.x + area.w, area.y + area.h};
        ::InvalidateRect(state->window, &rect, FALSE);
    }
}

bool ChildWindow::presentHeldBack() const {
    return false; // GDI copies the frame within the paint call: nothing is ever held back
}

PresentCounters ChildWindow::presentCounters() const {
    return state != nullptr ? state->counters : PresentCounters{};
}

bool ChildWindow::nextEvent(WindowEvent& event) {
    if (state == nullptr || !state->events.pop(event)) {
        return false;
    }
    if (event.kind == WindowEventKind::Destroyed) {
        delete state;
        state = nullptr;
        windows::unregisterEditorWindowClass();
    }
    return true;
}

void ChildWindow::takeFocus() {
    if (state != nullptr && state->window != nullptr) {
        ::SetFocus(state->window);
    }
}

void ChildWindow::focusHostTopLevel() {
    if (const uintptr_t topLevel = hostTopLevel(); topLevel != 0) {
        ::SetFocus(reinterpret_cast<HWND>(topLevel));
    }
}

void ChildWindow::hideHostWindow(int margin) {
    if (state == nullptr || state->window == nullptr) {
        return;
    }
    HWND window = state->window;
    HWND topLevel = ::GetAncestor(window, GA_ROOT);
    RECT frame{};
    if (topLevel != nullptr && topLevel != window && ::GetWindowRect(topLevel, &frame) != FALSE &&
        frame.right - frame.left < state->width + margin &&
        frame.bottom - frame.top < state->height + margin) {
        ::ShowWindow(topLevel, SW_HIDE);
        return;
    }
    HWND parent = ::GetParent(window);
    ::ShowWindow(parent != nullptr ? parent : window, SW_HIDE);
}

uintptr_t ChildWindow::hostTopLevel() const {
    if (state == nullptr || state->parent == nullptr) {
        return 0;
    }
    return reinterpret_cast<uintptr_t>(::GetAncestor(state->parent, GA_ROOT));
}

} // namespace vantor::platform
