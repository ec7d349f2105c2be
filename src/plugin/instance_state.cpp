// The instance's state in text form: the chunk hosts store in projects, the crash-vault session
// and the JSON snapshot of the diagnostic report.

#include "plugin/plugin_instance.h"
#include "shield/crash_vault.h"
#include "state/snapshot_json.h"
#include "state/state_chunk.h"

#include <algorithm>

namespace vantor {

std::string PluginInstance::buildStateChunk() const {
    return state::buildStateChunk(currentProgram, parameterValues());
}

bool PluginInstance::applyStateChunk(const void* data, std::size_t length) {
    const auto contents = state::parseStateChunk(data, length, static_cast<int>(programs.size()));
    if (!contents) {
        return false; // rejected as a whole: nothing has changed
    }
    currentProgram = contents->program;
    const int category = programs[static_cast<std::size_t>(currentProgram)].category;
    browser.category = std::min(std::max(category, 0), state::kCategoryCount - 1);
    for (int id = 0; id < model::kParameterCount; ++id) {
        setParameter(id, contents->values[static_cast<std::size_t>(id)]);
    }
    return true;
}

std::string PluginInstance::buildSnapshotJson() const {
    const bool validProgram =
        currentProgram >= 0 && currentProgram < static_cast<int32_t>(programs.size());
    const std::string_view presetName =
        validProgram ? std::string_view(programs[static_cast<std::size_t>(currentProgram)].name)
                     : std::string_view("Init");
    return state::buildSnapshotJson(sampleRate.load(std::memory_order_relaxed), presetName,
                                    parameterValues());
}

void PluginInstance::storeSession() {
    const std::string text = buildStateChunk();
    if (!text.empty() && shield::writeVaultState(shield::kProductKey, text)) {
        restoreAvailable = true;
    }
}

} // namespace vantor
