#include "platform/machine_identity.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

// HKLM\SOFTWARE\Microsoft\Cryptography, value MachineGuid (the 64-bit view).
std::optional<std::string> machineGuid() {
    wchar_t value[128] = {};
    DWORD bytes = sizeof value;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                       RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, value,
                       &bytes) != ERROR_SUCCESS ||
        value[0] == L'\0') {
        return std::nullopt;
    }
    return windows::narrow(value);
}

// The serial number of the volume that holds the Windows folder.
std::optional<uint32_t> systemVolumeSerial() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = ::GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (length < 3 || length >= MAX_PATH) {
        return std::nullopt;
    }
    folder[3] = L'\0'; // "C:\"
    DWORD serial = 0;
    if (::GetVolumeInformationW(folder, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0) == 0) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(serial);
}

} // namespace vantor::platform
