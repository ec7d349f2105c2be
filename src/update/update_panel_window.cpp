#include "update/update_panel_window.h"

#include "update/panel_screen.h"
#include "update/update_panel_drawing.h"
#include "update/update_panel_texts.h"

namespace vantor::update {

bool UpdatePanelWindow::show(uintptr_t owner, const UpdatePanelState& opening,
                             const UpdateSources& updateSources) {
    panel = opening;
    sources = updateSources;
    repaintPending = true;
    const PanelSize size = panelPixelSize(panel.scale);
    if (window.isOpen() && (window.width() != size.width || window.height() != size.height)) {
        close();
    }
    if (window.isOpen()) {
        window.raise();
        return true;
    }
    if (!window.open(owner, size.width, size.height, kPanelWindowTitle)) {
        return false;
    }
    window.raise();
    return true;
}

UpdatePanelWindow::~UpdatePanelWindow() {
    close();
    programs.reapWithin(kStarterReapMs);
}

int UpdatePanelWindow::service() {
    programs.reapEnded();
    platform::DialogEvent event;
    while (!panel.done && window.isOpen() && window.nextEvent(event)) {
        route(event);
    }
    if (!window.isOpen()) {
        return 0;
    }
    if (panel.done) {
        const int choice = panel.result;
        close();
        outcome = actOnPanelChoice(choice, panel.info, sources, programs);
        return choice;
    }
    if (repaintPending) {
        repaint();
    }
    return 0;
}

void UpdatePanelWindow::close() {
    window.close();
    frame.release();
    text.clear();
}

void UpdatePanelWindow::route(const platform::DialogEvent& event) {
    using Kind = platform::DialogEventKind;
    switch (event.kind) {
    case Kind::Expose:
        repaintPending = true;
        break;
    case Kind::PointerMove:
        repaintPending = panelPointerMove(panel, event.x, event.y) || repaintPending;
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
        frame.release();
        break;
    }
}

void UpdatePanelWindow::repaint() {
    repaintPending = false;
    if (frame.empty() && !frame.create(window.width(), window.height())) {
        return;
    }
    {
        platform::Canvas canvas(frame, text);
        drawUpdatePanel(canvas, panel);
    }
    window.present(frame);
}

bool openUpdatePanel(VantorUpdateClient& client, uintptr_t owner, UpdatePanelWindow& panel) {
    const UpdatePanelState opening = openUpdatePanel(client, panelScale());
    return panel.show(owner, opening, client.updateSources());
}

} // namespace vantor::update
