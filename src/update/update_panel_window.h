#pragma once
// The update panel as a window: a dialog of the plug-in's own (platform/dialog_window.h),
// serviced from the editor's idle pump instead of a loop of its own, since a loop inside the
// host's idle call would freeze the host. The owner stays usable while it is open.
//
// The choice is acted on once, when the panel closes: Yes hands over to the updater, No opens
// the release portal, Cancel (Escape, the close box, CLOSE, the window manager's close) does
// nothing. The panel draws its own frame: it opens centred on the work area with rounded
// corners and no title bar of the window manager's, and a press on its header band moves it.
// When the panel's window cannot open, a Yes/No/Cancel box (update_fallback_box.h) offers the
// same choices instead.
//
// Nothing here waits for the network: the panel opens while its check still runs ("CHECKING")
// and follow() brings it up to date when the result is in; the hand-over runs on its worker and
// service() starts the updater once the worker is done.
//
// Held by value by its owner; UI thread only. follow() and service() belong in every idle call,
// open or not: service() also finishes the hand-over and collects the short-lived starters of
// the programs a choice started.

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

    // When the client's state differs from the one the open panel shows (its check has ended),
    // takes the client's block and state and repaints. One atomic load otherwise.
    void follow(const VantorUpdateClient& client);

    // Drains the panel's events and repaints it. When the panel closed in this call, acts on
    // the choice and answers it; None while it stays open or none is open. Starts the updater
    // (or the repository page) once a hand-over's worker is done.
    DialogAnswer service();

    // The outcome of the last choice acted on; HandOverUnderWay until its worker is done.
    ChoiceOutcome lastOutcome() const { return outcome; }
    const UpdatePanelState& state() const { return panel; }

    // Closes the panel without acting and abandons a hand-over under way (the editor is
    // closing).
    void close();
    bool isOpen() const { return dialog.isOpen() || fallback.isOpen(); }
    uintptr_t nativeHandle() const {
        return dialog.isOpen() ? dialog.nativeHandle() : fallback.nativeHandle();
    }

private:
    platform::ServicedDialog dialog;
    UpdateFallbackBox fallback;
    UpdatePanelState panel;
    UpdateSources sources;
    ChoiceOutcome outcome = ChoiceOutcome::Nothing;
    HandOverJob handOver;
};

// The UPDATE action: starts one check while the client lives, then shows the panel at once with
// the client's block and state (Checking) at the display's scale. False when the panel could
// not be opened; the check still ends on its own then.
bool openUpdatePanel(VantorUpdateClient& client, uintptr_t owner, UpdatePanelWindow& panel);

} // namespace vantor::update
