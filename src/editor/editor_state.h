#pragma once
// What the editor shows that is not a parameter and that the host's requests and the instance's
// own operations touch as well: the selected band, the preset browser, the typed value entry and
// whether the crash vault holds a session to recover. Kept by the instance from construction to
// teardown whether or not a window is open; the editor's window state (editor_window.h) extends
// it. Pure data, read and written on the host's UI thread only.

#include "state/program_navigation.h"
#include "state/value_entry.h"

namespace vantor::editor {

struct EditorState {
    int selectedBand = 0; // 0..3, the band the spectrum tabs and the knob strip show
    state::BrowserState browser;
    state::ValueEntry valueEntry;
    bool restoreAvailable = false; // RECOVER is offered
};

} // namespace vantor::editor
