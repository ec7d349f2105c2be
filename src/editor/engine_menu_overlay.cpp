#include "editor/engine_menu_overlay.h"

#include "editor/layout.h"
#include "editor/overlay_menu.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"

#include <algorithm>

namespace vantor::editor {

void drawEngineMenu(platform::Canvas& canvas, const EditorScene& scene) {
    const EngineMenuState& menu = scene.interaction.engineMenu;
    if (!menu.open) {
        return;
    }
    const int band = std::clamp(menu.band, 0, model::kBandCount - 1);
    const IntRect bounds = engineMenuBounds(band);
    drawMenuPanel(canvas, bounds);
    drawMenuSeparator(
        canvas, bounds,
        static_cast<float>(engineMenuItemRect(band, kEngineMenuGroupSize - 1).bottom) +
            kEngineMenuSeparatorHeight / 2.0f);

    const int current = model::engineIndex(
        scene.parameters[model::bandParameter(band, model::kSlotTyp)], model::kEngineCount);
    for (int i = 0; i < kEngineMenuItems; ++i) {
        drawMenuRow(canvas, engineMenuItemRect(band, i),
                    model::kEngines[static_cast<size_t>(i)].menuName, i == menu.hoverItem,
                    i == current);
    }
}

} // namespace vantor::editor
