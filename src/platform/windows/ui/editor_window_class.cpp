// Registration of the editor window's class.
#include "platform/windows/ui/editor_window_class.h"

namespace vantor::platform::windows {

HINSTANCE thisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

namespace {

bool registerWindowClass(const wchar_t* name, UINT style, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = thisModule();
    windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool registerEditorWindowClass(WNDPROC procedure) {
    // Double clicks arrive as their own message; the whole client is drawn on every size change.
    return registerWindowClass(kEditorWindowClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, procedure);
}

void unregisterEditorWindowClass() {
    ::UnregisterClassW(kEditorWindowClass, thisModule());
}

bool registerDialogWindowClass(WNDPROC procedure) {
    return registerWindowClass(kDialogWindowClass, CS_VREDRAW | CS_HREDRAW, procedure);
}

void unregisterDialogWindowClass() {
    ::UnregisterClassW(kDialogWindowClass, thisModule());
}

} // namespace vantor::platform::windows
