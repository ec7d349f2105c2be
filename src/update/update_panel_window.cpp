#include "update/update_panel_window.h"

#include "update/panel_screen.h"
#include "update/update_panel_drawing.h"
#include "update/update_panel_texts.h"

namespace vantor::update {

namespace {

// The panel's part in ServicedDialog's routing (update_panel.h has the rules themselves).
struct PanelRules {
    UpdatePanelState& panel;

    DialogAnswer answer() const { return panel.done ? panel.result : DialogAnswer::None; }

    platform::DialogReaction pointerMove(int x, int y) {
        return {.redraw = panelPointerMove(panel, x, y)};
    }
    platform::DialogReaction leftPress(int x, int y) {
        const PanelPressEffect effect = panelLeftPress(panel, x, y);
        return {.answer = answer(), .startMove = effect == PanelPressEffect::StartMove};
    }
    platform::DialogReaction leftRelease(int, int) { return {}; }
    DialogAnswer keyPress(int virtualKey) {
        panelKeyPress(panel, virtualKey);
        return answer();
    }
    DialogAnswer closeRequest() {
        panelCloseRequest(panel);
        return answer();
    }
    void draw(platform::Canvas& canvas) const { drawUpdatePanel(canvas, panel); }
};

// Centred on its owner window (the work area without one), corners rounded, no frame of the
// window manager's.
platform::DialogGeometry panelGeometry(float scale, uintptr_t owner) {
    const PanelSize size = panelPixelSize(scale);
    const PanelOrigin origin = panelOrigin(panelReferenceArea(owner), size);
    return {.width = size.width,
            .height = size.height,
            .placed = true,
            .left = origin.left,
            .top = origin.top,
            .cornerDiameter = panelCornerDiameter(scale)};
}

} // namespace

bool UpdatePanelWindow::show(uintptr_t owner, const UpdatePanelState& opening,
                             const UpdateSources& updateSources) {
    panel = opening;
    sources = updateSources;
    const PanelSize size = panelPixelSize(panel.scale);
    if (dialog.isOpen() && (dialog.width() != size.width || dialog.height() != size.height)) {
        dialog.close();
    }
    // An open panel stays where it is; only a new one asks the display where to go.
    const platform::DialogGeometry geometry =
        dialog.isOpen() ? platform::DialogGeometry{.width = size.width, .height = size.height}
                        : panelGeometry(panel.scale, owner);
    if (dialog.show(owner, geometry, kPanelWindowTitle)) {
        fallback.close();
        return true;
    }
    return fallback.show(owner, panel.info);
}

void UpdatePanelWindow::follow(const VantorUpdateClient& client) {
    const UpdateState state = client.currentState();
    if (!dialog.isOpen() || state == panel.status) {
        return;
    }
    // The state before the block: a result written in between shows at the next call.
    panel.info = client.infoCopy();
    panel.status = state;
    dialog.askRepaint();
}

DialogAnswer UpdatePanelWindow::service() {
    dialog.programs().reapEnded();
    if (const std::optional<HandOverOutcome> handedOver = handOver.finish(dialog.programs())) {
        outcome = choiceOutcomeOf(*handedOver);
    }
    PanelRules rules{panel};
    const DialogAnswer choice = fallback.isOpen() ? fallback.service() : dialog.service(rules);
    if (choice != DialogAnswer::None) {
        outcome = actOnPanelChoice(choice, panel.info, sources, dialog.programs(), handOver);
    }
    return choice;
}

void UpdatePanelWindow::close() {
    dialog.close();
    fallback.close();
    handOver.abandon();
}

bool openUpdatePanel(VantorUpdateClient& client, uintptr_t owner, UpdatePanelWindow& panel) {
    const UpdatePanelState opening = openUpdatePanel(client, panelScale());
    return panel.show(owner, opening, client.updateSources());
}

} // namespace vantor::update
