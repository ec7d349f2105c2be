#pragma once
// Programs the editor chooses: the header arrows, the preset browser and RECOVER. The host hears
// of each program chosen (a program change report, after any automation reports) so that it
// reads the current program and its name again; hosts otherwise keep showing the program they
// selected last. Every choice is stored in the crash vault. UI thread only.

#include "editor/editor_window.h"

#include <string_view>

namespace vantor::editor {

void previousProgram(EditorWindow& editor);
void nextProgram(EditorWindow& editor);

// The preset browser, opened on the current program's category.
void toggleBrowser(EditorWindow& editor);
void closeBrowser(EditorWindow& editor);
void clickBrowserCategory(EditorWindow& editor, int row);
// A row without a program does nothing.
void clickBrowserProgram(EditorWindow& editor, int row);
void browserWheel(EditorWindow& editor, int wheelDelta);
// Repaints only when the lit row changes.
void hoverBrowserRow(EditorWindow& editor, int row);

// "RECOVER": loads a state chunk the crash vault kept, reported like the other program choices
// when it holds another program; false (nothing changed) if the chunk is rejected.
bool recoverState(EditorWindow& editor, std::string_view chunk);

} // namespace vantor::editor
