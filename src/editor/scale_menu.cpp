#include "editor/scale_menu.h"

#include "editor/display_scale.h"
#include "editor/editor_host.h"
#include "editor/press_target.h"

namespace vantor::editor {

void openScaleMenu(EditorWindow& editor) {
    editor.interaction.scaleMenu = {true, -1};
    editor.repaint();
}

bool closeScaleMenu(EditorWindow& editor) {
    ScaleMenuState& menu = editor.interaction.scaleMenu;
    if (!menu.open) {
        return false;
    }
    menu = {};
    editor.repaint();
    return true;
}

void pressScaleMenu(EditorWindow& editor, int x, int y) {
    const int item = scaleMenuItemAt(x, y);
    closeScaleMenu(editor);
    if (item >= 0) {
        setDisplayScale(editor, kDisplayScaleChoices[static_cast<size_t>(item)]);
    }
}

void trackScaleMenu(EditorWindow& editor, int x, int y) {
    ScaleMenuState& menu = editor.interaction.scaleMenu;
    const int item = scaleMenuItemAt(x, y);
    if (item != menu.hoverItem) {
        menu.hoverItem = item;
        editor.repaint();
    }
}

} // namespace vantor::editor
