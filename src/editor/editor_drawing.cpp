#include "editor/background.h"
#include "editor/band_strips.h"
#include "editor/editor_paint.h"
#include "editor/engine_menu_overlay.h"
#include "editor/header_panel.h"
#include "editor/knob_layer.h"
#include "editor/master_console.h"
#include "editor/preset_browser_view.h"
#include "editor/scale_menu_overlay.h"
#include "editor/shield_banner.h"
#include "editor/spectrum_panel.h"
#include "editor/transfer_panel.h"
#include "editor/value_entry_overlay.h"
#include "model/parameter_ids.h"

#include <algorithm>

namespace vantor::editor {

void drawStaticContent(platform::Canvas& canvas) {
    drawBackground(canvas);
    drawHeaderLogo(canvas);
    drawSpectrumPanelStatic(canvas);
    drawTransferPanelStatic(canvas);
    drawBandStripsStatic(canvas);
    drawMasterConsoleStatic(canvas);
    drawKnobScales(canvas);
}

// Back to front: later items cover earlier ones. The overlay menus replace modal popups (which
// would block the host inside its idle call), so they have to sit above everything, the shield
// banner included.
void drawDynamicContent(ElementPainter& painter, const EditorScene& scene,
                        KnobBodyCache& knobBodies) {
    if (scene.programs == nullptr || scene.analysis == nullptr) {
        return;
    }
    drawHeaderControls(painter, scene);
    drawSpectrumDisplay(painter, scene);
    drawBandTabs(painter, scene);
    drawTransferPanel(painter, scene);
    drawBandStrips(painter, scene);
    drawKnobLayer(painter, scene, knobBodies);
    drawMasterConsole(painter, scene);
    drawPresetBrowser(painter, scene);
    // The other overlays come and go with the pointer and are drawn directly. Each counts as
    // covering the whole frame while it shows, so opening, changing or closing one repaints it
    // all, and whatever changes beneath one is drawn over again.
    constexpr RectF kWholeFrame{0, 0, kEditorUnitsWidth, kEditorUnitsHeight};
    constexpr RectF kNothing{};
    const state::ValueEntry& entry = scene.valueEntry;
    const bool entryShows = entry.target >= 0 && !entry.text.empty();
    painter.nextKey().add(entry.target).add(std::string_view(entry.text));
    painter.live("value entry", entryShows ? kWholeFrame : kNothing,
                 [&](platform::Canvas& canvas) { drawValueEntryOverlay(canvas, scene); });
    painter.nextKey().add(scene.shieldTripped);
    painter.live("shield banner", scene.shieldTripped ? kWholeFrame : kNothing,
                 [&](platform::Canvas& canvas) {
                     if (scene.shieldTripped) {
                         drawShieldBanner(canvas);
                     }
                 });
    const EngineMenuState& menu = scene.interaction.engineMenu;
    const int menuBand = std::clamp(menu.band, 0, model::kBandCount - 1);
    painter.nextKey()
        .add(menu.open)
        .add(menu.band)
        .add(menu.hoverItem)
        .add(scene.parameters[model::bandParameter(menuBand, model::kSlotTyp)]);
    painter.live("engine menu", menu.open ? kWholeFrame : kNothing,
                 [&](platform::Canvas& canvas) { drawEngineMenu(canvas, scene); });
    const ScaleMenuState& scaleMenu = scene.interaction.scaleMenu;
    painter.nextKey().add(scaleMenu.open).add(scaleMenu.hoverItem).add(scene.displayScale);
    painter.live("scale menu", scaleMenu.open ? kWholeFrame : kNothing,
                 [&](platform::Canvas& canvas) { drawScaleMenu(canvas, scene); });
}

void drawDynamicContent(platform::Canvas& canvas, const EditorScene& scene,
                        KnobBodyCache& knobBodies) {
    RetainedElements unused; // nothing is retained
    ElementPainter painter(canvas, unused);
    drawDynamicContent(painter, scene, knobBodies);
}

} // namespace vantor::editor
