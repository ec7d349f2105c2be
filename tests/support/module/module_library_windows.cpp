#include "module/module_library.h"

#include <string_view>
#include <utility>
#include <windows.h>

namespace vantor::test {

namespace {

// Longest path GetModuleFileNameW hands back here; a build tree's paths are far shorter.
constexpr DWORD kPathCapacity = 32768;

// A path as LoadLibraryW wants it: wide, with backslashes. The build gives build-tree paths in
// their Unix form ("/work/..."); Wine reaches those through its Z: drive, which maps the Unix root.
std::wstring windowsPath(std::string_view path) {
    std::string native(path);
    if (!native.empty() && native[0] == '/') {
        native.insert(0, "Z:");
    }
    for (char& c : native) {
        c = c == '/' ? '\\' : c;
    }
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, native.data(),
                                             static_cast<int>(native.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, native.data(),
                          static_cast<int>(native.size()), wide.data(), length);
    return wide;
}

std::string utf8(std::wstring_view wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                          length, nullptr, nullptr);
    return text;
}

} // namespace

ModuleLibrary::ModuleLibrary(const std::string& path) {
    const std::wstring wide = windowsPath(path);
    if (wide.empty()) {
        problem = "LoadLibraryW failed: not a UTF-8 path: " + path;
        return;
    }
    // Windows binds a DLL's imports at load time, as the hosts' dlopen(RTLD_NOW) does on Linux.
    handle = reinterpret_cast<void*>(::LoadLibraryW(wide.c_str()));
    if (handle == nullptr) {
        problem =
            "LoadLibraryW failed with error " + std::to_string(::GetLastError()) + ": " + path;
    }
}

ModuleLibrary::~ModuleLibrary() {
    unload();
}

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), problem(std::move(other.problem)) {}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
    if (this != &other) {
        unload();
        handle = std::exchange(other.handle, nullptr);
        problem = std::move(other.problem);
    }
    return *this;
}

void ModuleLibrary::unload() {
    if (handle != nullptr) {
        ::FreeLibrary(static_cast<HMODULE>(handle));
        handle = nullptr;
    }
}

void* ModuleLibrary::symbol(const char* name) const {
    if (handle == nullptr) {
        return nullptr;
    }
    // FARPROC is a function pointer; the exports read through here are functions and data alike.
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
}

bool ModuleLibrary::isMapped(const std::string& path) {
    // Looks the module up among the loaded ones and takes no reference, so nothing to give back.
    const std::wstring wide = windowsPath(path);
    return !wide.empty() && ::GetModuleHandleW(wide.c_str()) != nullptr;
}

std::string ModuleLibrary::fileHolding(const void* address) {
    HMODULE owner = nullptr;
    if (::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                 GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             static_cast<LPCWSTR>(address), &owner) == 0) {
        return {};
    }
    std::wstring name(kPathCapacity, L'\0');
    const DWORD length = ::GetModuleFileNameW(owner, name.data(), kPathCapacity);
    if (length == 0 || length >= kPathCapacity) {
        return {};
    }
    name.resize(length);
    return utf8(name);
}

} // namespace vantor::test
