// The instance's state in text form: the chunk hosts store in projects, the crash-vault session
// and the JSON snapshot of the diagnostic report.

#include "instance/plugin_instance.h"
#include "shield/crash_vault.h"
#include "state/snapshot_json.h"
#include "state/state_chunk.h"

#include <algorithm>

namespace vantor {

std::string PluginInstance::buildStateChunk() const {
    return state::buildStateChunk(currentProgramIndex, parameterValues());
}

const std::string& PluginInstance::publishStateChunk() {
    chunkBuffer = buildStateChunk();
    return chunkBuffer;
}

bool PluginInstance::applyStateChunk(const void* data, std::size_t length) {
    const auto contents =
        state::parseStateChunk(data, length, static_cast<int>(programTable.size()));
    if (!contents) {
        return false; // rejected as a whole: nothing has changed
    }
    currentProgramIndex = contents->program;
    const int category = programTable[static_cast<std::size_t>(currentProgramIndex)].category;
    editorWindow.browser.category = std::min(std::max(category, 0), state::kCategoryCount - 1);
    for (int id = 0; id < model::kParameterCount; ++id) {
        setParameter(id, contents->values[static_cast<std::size_t>(id)]);
    }
    return true;
}

std::string PluginInstance::buildSnapshotJson() const {
    const bool validProgram =
        currentProgramIndex >= 0 && currentProgramIndex < static_cast<int32_t>(programTable.size());
    const std::string_view presetName =
        validProgram
            ? std::string_view(programTable[static_cast<std::size_t>(currentProgramIndex)].name)
            : std::string_view("Init");
    return state::buildSnapshotJson(currentSampleRate.load(std::memory_order_relaxed), presetName,
                                    parameterValues());
}

void PluginInstance::storeSession() {
    const std::string text = buildStateChunk();
    if (!text.empty() && shield::writeVaultState(shield::kProductKey, text)) {
        editorWindow.restoreAvailable = true;
    }
}

} // namespace vantor
