#include "host_files.h"
#include "platform/windows/wide_text.h"
#include "shared_library.h"

#include <windows.h>

namespace vantor::host {

SharedLibrary::~SharedLibrary() {
    close();
}

bool SharedLibrary::open(const std::string& path) {
    close();
    // LoadLibrary searches the system folders and PATH for a relative name; a plug-in path is
    // always the file it names, so it is made absolute first. The altered search path then
    // finds the plug-in's own DLLs beside it, as Windows DAWs load plug-ins.
    const std::wstring wide = platform::windows::widen(path);
    std::wstring full(MAX_PATH, L'\0');
    DWORD length =
        wide.empty() ? 0 : ::GetFullPathNameW(wide.c_str(), MAX_PATH, full.data(), nullptr);
    if (length >= MAX_PATH) {
        full.resize(length);
        length = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    }
    if (length == 0) {
        lastError = "not a usable path";
        return false;
    }
    full.resize(length);
    // No "missing DLL" message box: a host run from a script has nobody to click it away.
    DWORD previousMode = 0;
    ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    handle = ::LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD loadError = ::GetLastError();
    ::SetThreadErrorMode(previousMode, nullptr);
    if (handle == nullptr) {
        ::SetLastError(loadError);
        lastError = lastSystemError();
        return false;
    }
    lastError.clear();
    return true;
}

void SharedLibrary::close() {
    if (handle != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(handle));
        handle = nullptr;
    }
}

void* SharedLibrary::symbol(const char* name) const {
    if (handle == nullptr) {
        return nullptr;
    }
    // FARPROC is a function pointer; the caller casts it back to the entry's own type.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

} // namespace vantor::host
