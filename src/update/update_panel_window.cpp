#include "update/update_panel_window.h"

#include "update/panel_screen.h"
#include "update/update_panel_drawing.h"
#include "update/update_panel_texts.h"

namespace vantor::update {

bool UpdatePanelWindow::show(uintptr_t owner, const UpdatePanelState& opening,
                             const UpdateSources& updateSources) {
    panel = opening;
    sources = updateSources;
    const PanelSize size = panelPixelSize(panel.scale);
    if (dialog.isOpen() && (dialog.width() != size.width || dialog.height() != size.height)) {
        dialog.close();
    }
    if (dialog.show(owner, size.width, size.height, kPanelWindowTitle)) {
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

int UpdatePanelWindow::service() {
    dialog.programs().reapEnded();
    if (const std::optional<HandOverOutcome> handedOver = handOver.finish(dialog.programs())) {
        outcome = choiceOutcomeOf(*handedOver);
    }
    if (fallback.isOpen()) {
        const int choice = fallback.service();
        if (choice != 0) {
            outcome = actOnPanelChoice(choice, panel.info, sources, dialog.programs(), handOver);
        }
        return choice;
    }
    platform::DialogEvent event;
    while (!panel.done && dialog.nextEvent(event)) {
        route(event);
    }
    if (!dialog.isOpen()) {
        return 0;
    }
    if (panel.done) {
        const int choice = panel.result;
        dialog.close();
        outcome = actOnPanelChoice(choice, panel.info, sources, dialog.programs(), handOver);
        return choice;
    }
    if (dialog.repaintAsked()) {
        dialog.repaint([this](platform::Canvas& canvas) { drawUpdatePanel(canvas, panel); });
    }
    return 0;
}

void UpdatePanelWindow::close() {
    dialog.close();
    fallback.close();
    handOver.abandon();
}

void UpdatePanelWindow::route(const platform::DialogEvent& event) {
    using Kind = platform::DialogEventKind;
    switch (event.kind) {
    case Kind::Expose:
        dialog.askRepaint();
        break;
    case Kind::PointerMove:
        if (panelPointerMove(panel, event.x, event.y)) {
            dialog.askRepaint();
        }
        break;
    case Kind::LeftPress:
        // A press on the header band would move the window; the title bar does that here.
        panelLeftPress(panel, event.x, event.y);
        break;
    case Kind::LeftRelease:
        break;
    case Kind::KeyPress:
        panelKeyPress(panel, event.virtualKey);
        break;
    case Kind::CloseRequest:
        panelCloseRequest(panel);
        break;
    case Kind::Destroyed:
        // Gone without a choice (the display went away): nothing to act on.
        break;
    }
}

bool openUpdatePanel(VantorUpdateClient& client, uintptr_t owner, UpdatePanelWindow& panel) {
    const UpdatePanelState opening = openUpdatePanel(client, panelScale());
    return panel.show(owner, opening, client.updateSources());
}

} // namespace vantor::update
