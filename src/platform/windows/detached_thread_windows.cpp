#include "platform/detached_thread.h"

#include <new>
#include <windows.h>

namespace vantor::platform {

namespace {

struct Launch {
    DetachedThreadBody body;
    void* context;
    HMODULE module; // the reference that keeps this code mapped while the thread runs
};

DWORD WINAPI runLaunch(void* raw) {
    const Launch launch = *static_cast<Launch*>(raw);
    delete static_cast<Launch*>(raw);
    launch.body(launch.context);
    // Drops the module reference and ends the thread in one step, so the code that returns
    // here is never unmapped under it.
    ::FreeLibraryAndExitThread(launch.module, 0);
}

} // namespace

bool startDetachedThread(DetachedThreadBody body, void* context) noexcept {
    if (body == nullptr) {
        return false;
    }
    HMODULE module = nullptr;
    // A reference of the thread's own on the module holding this code: a host may unload the
    // plug-in while the thread still runs (the Linux module is never unloaded instead).
    if (::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                             reinterpret_cast<LPCWSTR>(&runLaunch), &module) == 0) {
        return false;
    }
    auto* launch = new (std::nothrow) Launch{body, context, module};
    if (launch == nullptr) {
        ::FreeLibrary(module);
        return false;
    }
    const HANDLE thread = ::CreateThread(nullptr, 0, runLaunch, launch, 0, nullptr);
    if (thread == nullptr) {
        delete launch;
        ::FreeLibrary(module);
        return false;
    }
    ::CloseHandle(thread); // detached: nobody waits for it
    return true;
}

} // namespace vantor::platform
