#pragma once
// What the editor asks of the plug-in it belongs to, and all it may ask: the parameters and
// programs it shows and edits, the reports to the host, the crash-vault session, the flags the
// audio thread shares and the service windows (update panel, FEEDBACK report) that sit above
// the editor.
//
// A table of plain functions and the context they act on, held by value: the plug-in instance
// fills it for the module, a recording fake for the rule tests. No virtual call, and the editor
// needs no include of the plug-in. Every operation runs on the host's UI thread; the flag
// pointers are the audio thread's shared values, read and written whole.

#include "dsp/analysis/analysis_data.h"
#include "platform/canvas.h"
#include "platform/child_window.h"
#include "state/factory_preset.h"
#include "update/update_state.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::editor {

struct PluginOperations {
    float (*parameter)(const void* context, int id);
    // Stores the value and reports it to the host as automation.
    void (*setParameterFromEditor)(void* context, int id, float value);
    int (*currentProgram)(const void* context);
    // Loads a program's values; no report to the host.
    void (*selectProgram)(void* context, int index);
    // False, with nothing changed, when the chunk is rejected.
    bool (*applyStateChunk)(void* context, std::string_view chunk);
    // Writes the state into the crash vault (a completed edit); the state it keeps, empty when
    // it keeps none.
    void (*storeSession)(void* context);
    std::string (*keptSession)(const void* context);
    void (*reportAutomation)(void* context, int id, float value);
    // Tells the host to read the current program and its name again.
    void (*reportProgramChange)(void* context);
    // The editor's new size in pixels: kept for the host's size requests and reported to it.
    void (*resizeEditor)(void* context, int width, int height);
    float (*sampleRate)(const void* context);
    update::UpdateState (*updateState)(const void* context);
    std::string_view (*installedVersion)(const void* context);
    // The UPDATE badge: a check and the update panel, transient for `owner`.
    void (*openUpdatePanel)(void* context, uintptr_t owner);
    // "FEEDBACK": the report with `shown` as its screenshot, its summary on the window's
    // clipboard, and the message box.
    void (*startDiagnosticReport)(void* context, platform::ChildWindow& window,
                                  const platform::Surface& shown);
    // One idle call's service of the FEEDBACK box and the update panel: true when the window
    // closed in this call.
    bool (*serviceFeedbackBox)(void* context);
    bool (*serviceUpdatePanel)(void* context);
    // The editor is closing: both go unanswered and start nothing.
    void (*closeServiceWindows)(void* context);
    // Runs body(argument) as the window system runs a window procedure, inside the plug-in's
    // fault guard: a fault is logged and the editor goes on.
    void (*runAsWindowProcedure)(void* context, void (*body)(void* argument), void* argument);
};

// The audio thread's flags that the editor shows and sets.
struct SharedAudioFlags {
    std::atomic<bool>* bypassed = nullptr;      // the power dot
    std::atomic<bool>* shieldTripped = nullptr; // cleared by RESET ENGINE
    const std::atomic<bool>* audioIdle = nullptr;
};

class PluginLink {
public:
    PluginLink() = default;
    PluginLink(void* pluginContext, const PluginOperations* pluginOperations,
               const std::vector<state::FactoryPreset>* programs, const dsp::AnalysisData* analysis,
               SharedAudioFlags audioFlags)
        : context(pluginContext), operations(pluginOperations), programTable(programs),
          analysisData(analysis), audio(audioFlags) {}

    float parameter(int id) const { return operations->parameter(context, id); }
    void setParameterFromEditor(int id, float value) {
        operations->setParameterFromEditor(context, id, value);
    }
    const std::vector<state::FactoryPreset>& programs() const { return *programTable; }
    int currentProgram() const { return operations->currentProgram(context); }
    void selectProgram(int index) { operations->selectProgram(context, index); }
    bool applyStateChunk(std::string_view chunk) {
        return operations->applyStateChunk(context, chunk);
    }
    void storeSession() { operations->storeSession(context); }
    std::string keptSession() const { return operations->keptSession(context); }
    void reportAutomation(int id, float value) { operations->reportAutomation(context, id, value); }
    void reportProgramChange() { operations->reportProgramChange(context); }
    void resizeEditor(int width, int height) { operations->resizeEditor(context, width, height); }

    const dsp::AnalysisData& analysis() const { return *analysisData; }
    float sampleRate() const { return operations->sampleRate(context); }
    bool bypassed() const { return audio.bypassed->load(std::memory_order_relaxed); }
    void setBypassed(bool on) { audio.bypassed->store(on, std::memory_order_relaxed); }
    bool shieldTripped() const { return audio.shieldTripped->load(std::memory_order_relaxed); }
    void clearShieldTrip() { audio.shieldTripped->store(false, std::memory_order_relaxed); }
    bool audioIdle() const { return audio.audioIdle->load(std::memory_order_relaxed); }

    update::UpdateState updateState() const { return operations->updateState(context); }
    std::string_view installedVersion() const { return operations->installedVersion(context); }
    void openUpdatePanel(uintptr_t owner) { operations->openUpdatePanel(context, owner); }
    void startDiagnosticReport(platform::ChildWindow& window, const platform::Surface& shown) {
        operations->startDiagnosticReport(context, window, shown);
    }
    bool serviceFeedbackBox() { return operations->serviceFeedbackBox(context); }
    bool serviceUpdatePanel() { return operations->serviceUpdatePanel(context); }
    void closeServiceWindows() { operations->closeServiceWindows(context); }
    template <typename Body> void runAsWindowProcedure(Body& body) {
        operations->runAsWindowProcedure(
            context, [](void* argument) { (*static_cast<Body*>(argument))(); }, &body);
    }

private:
    void* context = nullptr;
    const PluginOperations* operations = nullptr;
    const std::vector<state::FactoryPreset>* programTable = nullptr;
    const dsp::AnalysisData* analysisData = nullptr;
    SharedAudioFlags audio;
};

} // namespace vantor::editor
