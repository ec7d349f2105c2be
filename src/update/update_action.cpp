#include "update/update_action.h"

#include "update/updater_handover.h"

namespace vantor::update {

UpdatePanelState openUpdatePanel(VantorUpdateClient& client, float scale) {
    if (client.alive()) {
        client.startCheck();
    }
    return makePanelState(client.infoCopy(), client.currentState(), scale);
}

ChoiceOutcome actOnPanelChoice(DialogAnswer choice, const UpdateInfo& info,
                               const UpdateSources& sources, platform::StartedPrograms& programs,
                               HandOverJob& handOver) {
    if (choice == kPanelChoicePortal) {
        return programs.openWebAddress(sources.portalPage) ? ChoiceOutcome::PortalOpened
                                                           : ChoiceOutcome::PageFailedToOpen;
    }
    if (choice != kPanelChoiceUpdater) {
        return ChoiceOutcome::Nothing;
    }
    if (handOver.start(info, sources)) {
        return ChoiceOutcome::HandOverUnderWay;
    }
    // No worker to be had: the page the hand-over falls back to, rather than waiting here.
    return choiceOutcomeOf(startHandOver(nullptr, info, sources, programs));
}

ChoiceOutcome choiceOutcomeOf(HandOverOutcome handedOver) {
    switch (handedOver) {
    case HandOverOutcome::UpdaterStarted:
        return ChoiceOutcome::UpdaterStarted;
    case HandOverOutcome::UpdaterFailedToStart:
        return ChoiceOutcome::UpdaterFailedToStart;
    case HandOverOutcome::RepositoryOpened:
        return ChoiceOutcome::RepositoryOpened;
    case HandOverOutcome::NothingOpened:
        break;
    }
    return ChoiceOutcome::PageFailedToOpen;
}

} // namespace vantor::update
