#pragma once
// The editor's UPDATE action, in two halves around the panel, because the panel is not modal:
// its window is serviced from the host's idle calls like the editor's own, and the choice made
// in it arrives later.
// 1. openUpdatePanel: runs one check (blocking the editor's thread for its requests) while
//    the client lives, and answers the panel's opening state: a copy of the client's block, the
//    state the check left, the given scale.
// 2. actOnPanelChoice, once, when the panel closed: 6 hands over to the updater, 7 opens the
//    release portal, anything else does nothing.
// UI thread only.

#include "platform/started_programs.h"
#include "update/update_client.h"
#include "update/update_panel.h"

namespace vantor::update {

UpdatePanelState openUpdatePanel(VantorUpdateClient& client, float scale);

enum class ChoiceOutcome {
    Nothing,
    UpdaterStarted,
    UpdaterFailedToStart,
    RepositoryOpened,
    PortalOpened,
    PageFailedToOpen,
};

// What the choice starts, `programs` starts and later collects.
ChoiceOutcome actOnPanelChoice(int choice, const UpdateInfo& info, const UpdateSources& sources,
                               platform::StartedPrograms& programs);

} // namespace vantor::update
