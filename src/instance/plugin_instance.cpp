#include "instance/plugin_instance.h"

#include "dsp/sample_rate.h"
#include "editor/editor_host.h"
#include "instance/editor_link.h"
#include "model/product_identity.h"
#include "platform/clock.h"
#include "shield/crash_vault.h"
#include "shield/host_shield.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"

#include <algorithm>

namespace vantor {

PluginInstance::PluginInstance(HostLink host) : hostLink(host) {
    for (auto& value : parameters) {
        value.store(0.0f, std::memory_order_relaxed);
    }
    // `processor` starts prepared for the default rate; it is prepared again below.

    reporter.pluginName = model::kProductName;
    reporter.version = model::kVersionText;

    programTable = state::buildProgramTable();
    selectProgram(0);
    changeSampleRate(kDefaultSampleRate);
    updateService.detectInstallation();
    editorWindow.plugin = editorLinkOf(*this);
    editorWindow.restoreAvailable = shield::vaultHoldsSession(shield::kProductKey);
    // Last, so that a construction that throws holds no fault handlers.
    shield::retainFaultTrap();
}

PluginInstance::~PluginInstance() {
    editor::closeEditor(editorWindow);
    shield::releaseFaultTrap();
}

void PluginInstance::setParameter(int32_t index, float value) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(model::kParameterCount)) {
        return;
    }
    parameters[static_cast<std::size_t>(index)].store(state::sanitizeParameter(value),
                                                      std::memory_order_relaxed);
}

float PluginInstance::getParameter(int32_t index) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(model::kParameterCount)) {
        return 0.0f;
    }
    return parameters[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

ParameterValues PluginInstance::parameterValues() const {
    ParameterValues values{};
    for (std::size_t id = 0; id < values.size(); ++id) {
        values[id] = parameters[id].load(std::memory_order_relaxed);
    }
    return values;
}

void PluginInstance::selectProgram(int index) {
    if (index < 0 || index >= static_cast<int>(programTable.size())) {
        return;
    }
    currentProgramIndex = index;
    const state::FactoryPreset& program = programTable[static_cast<std::size_t>(index)];
    editorWindow.browser.category =
        std::min(std::max(program.category, 0), state::kCategoryCount - 1);
    for (int id = 0; id < model::kParameterCount; ++id) {
        setParameter(id, program.values[static_cast<std::size_t>(id)]);
    }
}

void PluginInstance::changeSampleRate(float rate) {
    rate = dsp::acceptedHostRate(rate);
    holdAudioThreadOut();
    currentSampleRate.store(rate, std::memory_order_relaxed);
    driveProcessor.prepare(static_cast<double>(rate));
    audioShare.idleBlocks = 0;
    audioShare.audioIdle.store(true, std::memory_order_relaxed);
    letAudioThreadIn();
}

void PluginInstance::suspendProcessing() {
    holdAudioThreadOut();
    driveProcessor.reset();
    letAudioThreadIn();
}

void PluginInstance::holdAudioThreadOut() {
    audioShare.reconfiguring.exchange(true);
    const uint64_t start = platform::monotonicMilliseconds();
    while (audioShare.activeCallbacks.load() > 0 &&
           platform::monotonicMilliseconds() - start < kReconfigureWaitMs) {
        platform::yieldThread();
        if (audioShare.activeCallbacks.load() > 0) {
            platform::sleepMilliseconds(1);
        }
    }
}

void PluginInstance::letAudioThreadIn() {
    audioShare.reconfiguring.exchange(false);
}

void PluginInstance::setParameterFromEditor(int index, float value) {
    const float clamped = state::sanitizeParameter(value);
    if (model::isValidParameter(index)) {
        setParameter(index, clamped);
    }
    reportAutomation(index, clamped);
}

void PluginInstance::reportAutomation(int index, float value) {
    hostLink.automate(index, value);
}

void PluginInstance::reportProgramChange() {
    hostLink.programChanged();
}

void PluginInstance::resizeEditor(int width, int height) {
    size = {width, height};
    hostLink.sizeWindow(width, height);
}

EditorSize PluginInstance::settledEditorSize() {
    editor::settleDisplayScale(editorWindow);
    size = {editor::editorPixelWidth(editorWindow), editor::editorPixelHeight(editorWindow)};
    return size;
}

void PluginInstance::renameCurrentProgram(std::string_view name) {
    if (currentProgramIndex < 0 ||
        currentProgramIndex >= static_cast<int32_t>(programTable.size())) {
        return;
    }
    programTable[static_cast<std::size_t>(currentProgramIndex)].name = std::string(name.substr(
        0, std::min(name.size(), static_cast<std::size_t>(state::kProgramNameMaxChars))));
}

void PluginInstance::repaintEditor() {
    editorWindow.repaintPending = true;
}

} // namespace vantor
