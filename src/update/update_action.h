#pragma once
// The editor's UPDATE action, in two halves around the panel, because the panel is not modal:
// its window is serviced from the host's idle calls like the editor's own, and the choice made
// in it arrives later. Neither half waits for the network.
// 1. openUpdatePanel: starts one check on its worker (update_client.h) while the client lives,
//    and answers the panel's opening state at once: a copy of the client's block, its state
//    (Checking while the check runs), the given scale. The panel follows the result later.
// 2. actOnPanelChoice, once, when the panel closed: Yes starts the hand-over on its worker
//    (updater_handover_job.h), No opens the release portal, anything else does nothing.
// UI thread only.

#include "platform/started_programs.h"
#include "update/update_client.h"
#include "update/update_panel.h"
#include "update/updater_handover_job.h"

namespace vantor::update {

UpdatePanelState openUpdatePanel(VantorUpdateClient& client, float scale);

enum class ChoiceOutcome {
    Nothing,
    HandOverUnderWay, // the worker looks for, fetches and checks the updater
    UpdaterStarted,
    UpdaterFailedToStart,
    RepositoryOpened,
    PortalOpened,
    PageFailedToOpen,
};

// What the choice starts, `programs` starts and later collects; the hand-over runs as `handOver`.
ChoiceOutcome actOnPanelChoice(DialogAnswer choice, const UpdateInfo& info,
                               const UpdateSources& sources, platform::StartedPrograms& programs,
                               HandOverJob& handOver);

// The choice's outcome once a hand-over has ended.
ChoiceOutcome choiceOutcomeOf(HandOverOutcome handedOver);

} // namespace vantor::update
