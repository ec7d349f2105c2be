#include "platform/module_path.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

namespace {

constexpr DWORD kLongPath = 32768;

std::string fileNameOf(HMODULE module) {
    std::wstring name(kLongPath, L'\0');
    const DWORD length = ::GetModuleFileNameW(module, name.data(), kLongPath);
    if (length == 0 || length >= kLongPath) {
        return {};
    }
    name.resize(length);
    return windows::narrow(name);
}

} // namespace

std::string modulePathContaining(const void* address) {
    HMODULE module = nullptr;
    // Looks the address up only; the module's reference count stays as it is.
    if (address == nullptr || ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                                   static_cast<LPCWSTR>(address), &module) == 0) {
        return {};
    }
    return fileNameOf(module);
}

std::string processExecutablePath() {
    return fileNameOf(nullptr);
}

} // namespace vantor::platform
