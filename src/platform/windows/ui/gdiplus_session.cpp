// The process's one GDI+ start.
#include "platform/windows/ui/gdiplus_session.h"

#include "platform/windows/ui/gdiplus_api.h"

namespace vantor::platform::windows {

namespace {

bool startGdiplus() {
    // Version 1, no debug callback, GDI+'s background thread kept: the defaults of the input.
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        return false;
    }
    // Pinned, so that unloading this module (which imports gdiplus.dll) never unmaps GDI+ while
    // its thread runs.
    HMODULE pinned = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"gdiplus.dll", &pinned);
    return true;
}

} // namespace

bool gdiplusReady() {
    // A function-local static is initialised once, other threads waiting for it.
    static const bool started = startGdiplus();
    return started;
}

} // namespace vantor::platform::windows
