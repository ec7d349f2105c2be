#include "platform/home_folder.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace vantor::platform {

// The user's profile folder (USERPROFILE), the Windows home.
std::string homeFolder() {
    wchar_t wide[MAX_PATH * 4];
    const DWORD length = ::GetEnvironmentVariableW(L"USERPROFILE", wide, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4) {
        return {};
    }
    std::string folder = windows::narrow(std::wstring_view(wide, length));
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

} // namespace vantor::platform
