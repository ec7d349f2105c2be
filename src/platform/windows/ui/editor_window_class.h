#pragma once
// The window classes of this module's own windows: the editor's and its dialogs'.

#include <windows.h>

namespace vantor::platform::windows {

inline constexpr const wchar_t* kEditorWindowClass = L"VantorDriveV10Editor";
inline constexpr const wchar_t* kDialogWindowClass = L"VantorDriveV10Dialog";

// This module (the plug-in DLL), whose windows the class belongs to.
HINSTANCE thisModule();

// Registers the class with `procedure` unless this module has it already; false when it is
// neither registered now nor was before.
bool registerEditorWindowClass(WNDPROC procedure);

// Takes the class back once no window of it is left (the system refuses while one is). A host
// may unload the module and load it again at another address: a class left behind would still
// name the old module's window procedure.
void unregisterEditorWindowClass();

// The same for the dialogs' class, whose windows take single clicks only (a dialog's buttons
// are pressed, never double-clicked).
bool registerDialogWindowClass(WNDPROC procedure);
void unregisterDialogWindowClass();

} // namespace vantor::platform::windows
