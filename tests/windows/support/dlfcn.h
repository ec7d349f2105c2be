#pragma once
// The Windows form of the loader calls the tests use (dlopen, dlsym, dlclose, dlerror): the
// module is loaded with LoadLibraryW, exactly as a Windows host loads a plug-in. A path from
// the build tree ("/work/...") is reached through Wine's Z: drive, which maps the Unix root.

#include <string>
#include <windows.h>

#define RTLD_NOW 2
#define RTLD_LOCAL 0

namespace vantor::testing::windows_loader {

inline std::string& lastError() {
    static std::string text;
    return text;
}

inline std::wstring widePath(const char* path) {
    std::string native = path != nullptr ? path : "";
    if (!native.empty() && native[0] == '/') {
        native = "Z:" + native;
    }
    for (char& c : native) {
        c = c == '/' ? '\\' : c;
    }
    const int needed = ::MultiByteToWideChar(CP_UTF8, 0, native.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, native.c_str(), -1, wide.data(), needed);
    wide.resize(wide.size() - 1);
    return wide;
}

} // namespace vantor::testing::windows_loader

inline void* dlopen(const char* path, int) {
    HMODULE module = ::LoadLibraryW(vantor::testing::windows_loader::widePath(path).c_str());
    if (module == nullptr) {
        vantor::testing::windows_loader::lastError() =
            std::string("LoadLibraryW failed with error ") + std::to_string(::GetLastError()) +
            " for " + (path != nullptr ? path : "");
    }
    return reinterpret_cast<void*>(module);
}

inline void* dlsym(void* handle, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

inline int dlclose(void* handle) {
    return ::FreeLibrary(static_cast<HMODULE>(handle)) != 0 ? 0 : -1;
}

inline const char* dlerror() {
    return vantor::testing::windows_loader::lastError().c_str();
}
