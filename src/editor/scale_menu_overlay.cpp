#include "editor/scale_menu_overlay.h"

#include "editor/display_scale.h"
#include "editor/layout.h"
#include "editor/overlay_menu.h"

namespace vantor::editor {

static_assert(kScaleMenuItems == kDisplayScaleChoiceCount);

void drawScaleMenu(platform::Canvas& canvas, const EditorScene& scene) {
    const ScaleMenuState& menu = scene.interaction.scaleMenu;
    if (!menu.open) {
        return;
    }
    drawMenuPanel(canvas, scaleMenuBounds());
    for (int i = 0; i < kScaleMenuItems; ++i) {
        const auto choice = static_cast<size_t>(i);
        drawMenuRow(canvas, scaleMenuItemRect(i), kDisplayScaleTexts[choice], i == menu.hoverItem,
                    kDisplayScaleChoices[choice] == scene.displayScale);
    }
}

} // namespace vantor::editor
