#pragma once
// A recording stand-in for the plug-in behind the editor's link: parameters, a program table and
// the audio flags of its own, and every call the editor's rules make, in order. No instance, no
// host, no file and no window: the rules run here as plain logic.

#include "editor/editor_window.h"
#include "model/parameter_ids.h"
#include "state/factory_presets.h"

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::test {

enum class PluginCall {
    SetParameter,
    SelectProgram,
    ApplyChunk,
    StoreSession,
    ReportAutomation,
    ReportProgramChange,
    ResizeEditor,
    OpenUpdatePanel,
    StartDiagnosticReport,
    CloseServiceWindows,
};

struct RecordedCall {
    PluginCall call;
    int index = 0; // parameter id, program, width, owner
    float value = 0.0f;

    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
};

class RecordingPlugin {
public:
    RecordingPlugin() : programTable(state::buildProgramTable()) { parameters.fill(0.0f); }
    RecordingPlugin(const RecordingPlugin&) = delete;
    RecordingPlugin& operator=(const RecordingPlugin&) = delete;

    editor::PluginLink link() {
        return editor::PluginLink(this, &kOperations, &programTable, &analysisData,
                                  {&bypassed, &shieldTripped, &audioIdle});
    }

    std::array<float, model::kParameterCount> parameters{};
    std::vector<state::FactoryPreset> programTable;
    int program = 0;
    std::string kept;         // what the crash vault keeps
    bool acceptChunks = true; // whether applyStateChunk takes a chunk
    int programInChunk = 0;   // the program a taken chunk selects
    std::atomic<bool> bypassed{false};
    std::atomic<bool> shieldTripped{false};
    std::atomic<bool> audioIdle{true};
    dsp::AnalysisData analysisData{};
    std::vector<RecordedCall> calls;

    size_t count(PluginCall call) const {
        size_t n = 0;
        for (const RecordedCall& recorded : calls) {
            n += recorded.call == call ? 1 : 0;
        }
        return n;
    }

private:
    static RecordingPlugin& of(void* context) { return *static_cast<RecordingPlugin*>(context); }
    static const RecordingPlugin& of(const void* context) {
        return *static_cast<const RecordingPlugin*>(context);
    }
    void record(PluginCall call, int index, float value) { calls.push_back({call, index, value}); }

    static constexpr editor::PluginOperations kOperations{
        .parameter = [](const void* c,
                        int id) { return of(c).parameters[static_cast<size_t>(id)]; },
        .setParameterFromEditor =
            [](void* c, int id, float value) {
                of(c).parameters[static_cast<size_t>(id)] = value;
                of(c).record(PluginCall::SetParameter, id, value);
            },
        .currentProgram = [](const void* c) { return of(c).program; },
        .selectProgram =
            [](void* c, int index) {
                RecordingPlugin& plugin = of(c);
                plugin.program = index;
                plugin.parameters = plugin.programTable[static_cast<size_t>(index)].values;
                plugin.record(PluginCall::SelectProgram, index, 0.0f);
            },
        .applyStateChunk =
            [](void* c, std::string_view) {
                RecordingPlugin& plugin = of(c);
                plugin.record(PluginCall::ApplyChunk, 0, 0.0f);
                if (plugin.acceptChunks) {
                    plugin.program = plugin.programInChunk;
                }
                return plugin.acceptChunks;
            },
        .storeSession = [](void* c) { of(c).record(PluginCall::StoreSession, 0, 0.0f); },
        .keptSession = [](const void* c) { return of(c).kept; },
        .reportAutomation =
            [](void* c, int id, float value) {
                of(c).record(PluginCall::ReportAutomation, id, value);
            },
        .reportProgramChange =
            [](void* c) { of(c).record(PluginCall::ReportProgramChange, 0, 0.0f); },
        .resizeEditor =
            [](void* c, int width, int height) {
                of(c).record(PluginCall::ResizeEditor, width, static_cast<float>(height));
            },
        .sampleRate = [](const void*) { return 44100.0f; },
        .updateState = [](const void*) { return update::UpdateState::Idle; },
        .installedVersion = [](const void*) { return std::string_view("1.2.0"); },
        .openUpdatePanel =
            [](void* c, uintptr_t owner) {
                of(c).record(PluginCall::OpenUpdatePanel, static_cast<int>(owner), 0.0f);
            },
        .startDiagnosticReport =
            [](void* c, platform::ChildWindow&, const platform::Surface&) {
                of(c).record(PluginCall::StartDiagnosticReport, 0, 0.0f);
            },
        .serviceFeedbackBox = [](void*) { return false; },
        .serviceUpdatePanel = [](void*) { return false; },
        .closeServiceWindows =
            [](void* c) { of(c).record(PluginCall::CloseServiceWindows, 0, 0.0f); },
        .runAsWindowProcedure = [](void*, void (*body)(void*), void* argument) { body(argument); },
    };
};

} // namespace vantor::test
