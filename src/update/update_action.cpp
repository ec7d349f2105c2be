#include "update/update_action.h"

#include "update/updater_handover.h"

namespace vantor::update {

UpdatePanelState openUpdatePanel(VantorUpdateClient& client, float scale) {
    if (client.alive()) {
        client.checkForUpdates(client.pluginNameCopy(), client.installedBuildValue());
    }
    return makePanelState(client.infoCopy(), client.currentState(), scale);
}

ChoiceOutcome actOnPanelChoice(int choice, const UpdateInfo& info, const UpdateSources& sources,
                               platform::StartedPrograms& programs) {
    if (choice == kPanelChoicePortal) {
        return programs.openWebAddress(sources.portalPage) ? ChoiceOutcome::PortalOpened
                                                           : ChoiceOutcome::PageFailedToOpen;
    }
    if (choice != kPanelChoiceUpdater) {
        return ChoiceOutcome::Nothing;
    }
    switch (handOverToUpdater(info, sources, programs)) {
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
