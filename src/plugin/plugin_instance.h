#pragma once
// One plug-in instance: the root object behind each descriptor handed to the host.
//
// Threads: the host calls the dispatcher, setParameter and getParameter from threads of its choice
// and the audio callback from its audio thread; the editor runs on the host's UI thread.
// `parameters`, `bypassed`, `shieldTripped` and `audioIdle` are shared without locks (each value is
// written and read whole); the only coordination with the audio thread is the sample-rate
// handshake of `changeSampleRate` (`reconfiguring` and `activeCallbacks`).

#include "diagnostics/feedback_message_box.h"
#include "diagnostics/feedback_reporter.h"
#include "dsp/drive_processor.h"
#include "editor/editor_window.h"
#include "model/parameter_ids.h"
#include "plugin/vst2_abi.h"
#include "state/factory_preset.h"
#include "state/program_navigation.h"
#include "state/value_entry.h"
#include "update/update_client.h"
#include "update/update_panel_window.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

inline constexpr int32_t kUniqueId = vst2::fourCharCode("VtDR");
inline constexpr int32_t kChannelCount = 2;

inline constexpr float kDefaultSampleRate = 44100.0f;
inline constexpr float kMinSampleRate = 8000.0f;
inline constexpr float kMaxSampleRate = 384000.0f;
inline constexpr int32_t kDefaultBlockSize = 512;
// The longest a sample-rate change waits for the audio thread before it proceeds anyway.
inline constexpr uint64_t kReconfigureWaitMs = 250;

inline constexpr int16_t kEditorWidth = 1200;
inline constexpr int16_t kEditorHeight = 740;

using ParameterValues = std::array<float, model::kParameterCount>;

// The channel pointers of one host block, as the audio callback was handed them.
struct HostBuffers {
    const float* inputs[kChannelCount]{};
    const float* outputs[kChannelCount]{};

    // Reads the channel pointers; a bad pointer array faults here, inside the caller's guard.
    static HostBuffers of(float** inputs, float** outputs) {
        HostBuffers buffers;
        for (int channel = 0; channel < kChannelCount; ++channel) {
            buffers.inputs[channel] = inputs != nullptr ? inputs[channel] : nullptr;
            buffers.outputs[channel] = outputs[channel];
        }
        return buffers;
    }

    bool operator==(const HostBuffers&) const = default;
};

class PluginInstance {
public:
    explicit PluginInstance(vst2::HostCallback host);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    vst2::AEffect* descriptor() { return effect; }

    // Host parameter access: stores sanitized values; no host report, no repaint.
    void setParameter(int32_t index, float value);
    float getParameter(int32_t index) const;
    ParameterValues parameterValues() const;

    void selectProgram(int index);
    void changeSampleRate(float rate);
    // Host suspend: clears the processor's audio state. Hosts may suspend while their audio
    // thread is still inside a block, so the audio thread is kept out as for a rate change.
    void suspendProcessing();
    // Every change made in the editor: store, then report to the host as automation.
    void setParameterFromEditor(int index, float value);

    // State chunk and session (the crash vault copy of the latest editor state).
    std::string buildStateChunk() const;
    bool applyStateChunk(const void* data, std::size_t length);
    std::string buildSnapshotJson() const;
    void storeSession();

    // Typed value entry results (from the host's key path and the editor's).
    bool setParameterFromText(int id, float typed);
    bool handleEntryResult(state::EntryResult result);

    // Program navigation from the editor.
    void previousProgram();
    void nextProgram();
    void toggleBrowser();
    void clickBrowserCategory(int row);
    void clickBrowserProgram(int row);
    void closeBrowser();
    void browserWheel(int wheelDelta);
    void hoverBrowserRow(int row);

    // Asks for the editor to be redrawn from the instance state at its next idle call; nothing is
    // drawn while no editor is open.
    void repaintEditor();

    // Host link.
    vst2::HostCallback hostCallback;
    vst2::AEffect* effect; // owned by the descriptor registry, outlives the instance

    // Parameters and programs.
    std::array<std::atomic<float>, model::kParameterCount> parameters;
    std::vector<state::FactoryPreset> programs;
    int32_t currentProgram = 0;
    std::string chunkBuffer; // the last chunk handed to the host; valid until the next request

    // Signal processing.
    dsp::DriveProcessor processor;
    std::atomic<float> sampleRate{kDefaultSampleRate};
    int32_t blockSize = kDefaultBlockSize;

    // Shared with the audio callback.
    int32_t idleBlocks = 0;
    std::atomic<bool> audioIdle{true};
    std::atomic<bool> bypassed{false};
    std::atomic<int32_t> activeCallbacks{0};
    std::atomic<bool> reconfiguring{false};
    std::atomic<bool> shieldTripped{false};
    // The buffers whose pass-through copy faulted when the shield last tripped; empty when that
    // copy went through. Audio callback only: hosts may move an instance between audio threads
    // but never run two of its blocks at once.
    HostBuffers faultedCopyBuffers;

    // Editor state kept here because both the dispatcher and the editor use it.
    vst2::ERect editorRect{0, 0, kEditorHeight, kEditorWidth};
    int selectedBand = 0;
    state::BrowserState browser;
    bool restoreAvailable = false;
    state::ValueEntry valueEntry;
    editor::EditorWindow editor;

    // The diagnostic report behind FEEDBACK: who the reports are about, and the message box that
    // ends a report, serviced from the editor's idle pump and closed with the editor.
    diagnostics::FeedbackReporter feedbackReporter;
    diagnostics::FeedbackMessageBox feedbackBox;

    // Update service: the installed release and the last check's result (the header badge), and
    // the panel the UPDATE badge opens.
    update::VantorUpdateClient updateClient;
    update::UpdatePanelWindow updatePanel;

private:
    // The sample-rate handshake: raise `reconfiguring`, wait (bounded) until no audio callback is
    // inside processing; then, after the work, lower the flag again.
    void holdAudioThreadOut();
    void letAudioThreadIn();
    void reportAutomation(int index, float value);
};

} // namespace vantor
