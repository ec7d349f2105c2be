#include "editor/background.h"
#include "editor/band_strips.h"
#include "editor/editor_paint.h"
#include "editor/engine_menu_overlay.h"
#include "editor/header_panel.h"
#include "editor/knob_layer.h"
#include "editor/master_console.h"
#include "editor/preset_browser_view.h"
#include "editor/shield_banner.h"
#include "editor/spectrum_panel.h"
#include "editor/transfer_panel.h"
#include "editor/value_entry_overlay.h"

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

// Back to front: later items cover earlier ones. The engine menu replaces a modal popup (which
// would block the host inside its idle call), so it has to sit above everything, the shield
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
    // The other overlays come and go with the pointer and are drawn directly.
    platform::Canvas& canvas = painter.frame();
    drawValueEntryOverlay(canvas, scene);
    if (scene.shieldTripped) {
        drawShieldBanner(canvas);
    }
    drawEngineMenu(canvas, scene);
}

void drawDynamicContent(platform::Canvas& canvas, const EditorScene& scene,
                        KnobBodyCache& knobBodies) {
    RetainedElements unused; // nothing is retained
    ElementPainter painter(canvas, unused);
    drawDynamicContent(painter, scene, knobBodies);
}

} // namespace vantor::editor
