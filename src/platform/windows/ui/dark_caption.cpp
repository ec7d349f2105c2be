// The host frame's DWM attributes.
#include "platform/windows/ui/dark_caption.h"

namespace vantor::platform::windows {

namespace {

// DWMWINDOWATTRIBUTE values. The dark mode attribute was 19 before Windows 10 20H1 and is 20
// since; each system ignores the number it does not know, so both are set.
constexpr DWORD kUseDarkMode = 20;
constexpr DWORD kUseDarkModeBefore20H1 = 19;
constexpr DWORD kBorderColour = 34;
constexpr DWORD kCaptionColour = 35;
constexpr DWORD kCaptionTextColour = 36;

// Near-black caption, the accent red as the border, light caption text.
constexpr COLORREF kCaption = RGB(0x10, 0x0F, 0x12);
constexpr COLORREF kBorder = RGB(0xCC, 0x1E, 0x38);
constexpr COLORREF kCaptionText = RGB(0xF0, 0xEC, 0xF0);

using SetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

} // namespace

void applyDarkCaption(HWND topLevel) {
    if (topLevel == nullptr) {
        return;
    }
    HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll");
    if (dwm == nullptr) {
        return;
    }
    const auto set = reinterpret_cast<SetWindowAttribute>(
        reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmSetWindowAttribute")));
    if (set != nullptr) {
        const struct {
            DWORD attribute;
            DWORD value;
        } attributes[] = {{kUseDarkMode, TRUE},
                          {kUseDarkModeBefore20H1, TRUE},
                          {kCaptionColour, kCaption},
                          {kBorderColour, kBorder},
                          {kCaptionTextColour, kCaptionText}};
        for (const auto& [attribute, value] : attributes) {
            set(topLevel, attribute, &value, sizeof value);
        }
    }
    ::FreeLibrary(dwm);
}

} // namespace vantor::platform::windows
