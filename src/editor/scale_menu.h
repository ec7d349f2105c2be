#pragma once
// What the display scale menu does: a right-click on the size dot drops it, a press on a row
// rescales the editor to that choice, any other press, a wheel step or Escape only dismisses it,
// as a click outside a popup menu does. Positions in editor units. UI thread only.

#include "editor/editor_window.h"

namespace vantor::editor {

void openScaleMenu(EditorWindow& editor);
// False when it was not open.
bool closeScaleMenu(EditorWindow& editor);
// A left press while it is open.
void pressScaleMenu(EditorWindow& editor, int x, int y);
// The row under the pointer is lit.
void trackScaleMenu(EditorWindow& editor, int x, int y);

} // namespace vantor::editor
