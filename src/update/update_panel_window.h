#pragma once
// The update panel as a window: a dialog of the plug-in's own (platform/dialog_window.h),
// serviced from the editor's idle pump instead of a loop of its own, since a loop inside the
// host's idle call would freeze the host. The owner stays usable while it is open.
//
// The choice is acted on once, when the panel closes: 6 hands over to the updater, 7 opens the
// release portal, 2 (Escape, the close box, CLOSE, the window manager's close) does nothing.
// Moving the panel is the window manager's, by its title bar. When the panel's window cannot
// open, a Yes/No/Cancel box (update_fallback_box.h) offers the same choices instead.
//
// Held by value by its owner; UI thread only. service() belongs in every idle call, open or not:
// it also collects the short-lived starters of the programs a choice started.

#include "platform/dialog_window.h"
#include "platform/serviced_dialog.h"
#include "update/update_action.h"
#include "update/update_fallback_box.h"
#include "update/update_panel.h"
#include "update/update_sources.h"

#include <cstdint>

namespace vantor::update {

class UpdatePanelWindow {
public:
    UpdatePanelWindow() = default;
    // Closes the panel without acting and collects the starters still running, waiting at most
    // platform::kStarterReapMs.
    ~UpdatePanelWindow() = default;
    UpdatePanelWindow(const UpdatePanelWindow&) = delete;
    UpdatePanelWindow& operator=(const UpdatePanelWindow&) = delete;

    // Opens the panel for `panel` (its info, status and scale), transient for `owner` (the
    // host's top-level window; 0 for none). An open panel is brought to the front with the new
    // content. When the panel cannot open, the fallback box is shown; false when neither could.
    bool show(uintptr_t owner, const UpdatePanelState& panel, const UpdateSources& sources);

    // Drains the panel's events and repaints it. When the panel closed in this call, acts on
    // the choice and answers it (6, 7 or 2); 0 while it stays open or none is open.
    int service();

    // The outcome of the last choice acted on.
    ChoiceOutcome lastOutcome() const { return outcome; }

    // Closes the panel without acting (the editor is closing).
    void close();
    bool isOpen() const { return dialog.isOpen() || fallback.isOpen(); }
    uintptr_t nativeHandle() const {
        return dialog.isOpen() ? dialog.nativeHandle() : fallback.nativeHandle();
    }

private:
    void route(const platform::DialogEvent& event);

    platform::ServicedDialog dialog;
    UpdateFallbackBox fallback;
    UpdatePanelState panel;
    UpdateSources sources;
    ChoiceOutcome outcome = ChoiceOutcome::Nothing;
};

// The UPDATE action: runs one check while the client lives (blocking for its requests), then
// shows the panel with the client's block and state at the display's scale. False when the
// panel could not be opened; nothing further happens then.
bool openUpdatePanel(VantorUpdateClient& client, uintptr_t owner, UpdatePanelWindow& panel);

} // namespace vantor::update
