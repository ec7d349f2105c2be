#pragma once
// One plug-in instance, in no format's terms: parameters, programs, the state in text form, the
// processor, the editor and the services it opens. Each format's adapter (the VST 2 module, ...)
// holds one and translates its host's requests into the operations below; the instance answers
// its host only through the link it was given (instance/host_link.h).
//
// Threads: the host calls the dispatcher, setParameter and getParameter from threads of its choice
// and the audio callback from its audio thread; the editor runs on the host's UI thread.
// `parameters`, `bypassed`, `shieldTripped` and `audioIdle` are shared without locks (each value is
// written and read whole); the only coordination with the audio thread is the sample-rate
// handshake of `changeSampleRate` (`reconfiguring` and `activeCallbacks`).
//
// The state is private. The dispatcher and the audio callback reach it through the operations
// below: parameter and program changes, the state chunk, the processor, the flags the audio
// callback shares (AudioShare), the editor's state and the services the editor opens. The editor
// reaches it only through its link (instance/editor_link.h).

#include "diagnostics/feedback_message_box.h"
#include "diagnostics/feedback_reporter.h"
#include "dsp/drive_processor.h"
#include "editor/editor_window.h"
#include "instance/host_link.h"
#include "model/parameter_ids.h"
#include "state/factory_preset.h"
#include "state/program_navigation.h"
#include "update/update_client.h"
#include "update/update_panel_window.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

inline constexpr int32_t kChannelCount = 2;

inline constexpr float kDefaultSampleRate = 44100.0f;
inline constexpr float kMinSampleRate = 8000.0f;
inline constexpr float kMaxSampleRate = 384000.0f;
// The longest a sample-rate change waits for the audio thread before it proceeds anyway.
inline constexpr uint64_t kReconfigureWaitMs = 250;

inline constexpr int kEditorWidth = 1200;
inline constexpr int kEditorHeight = 740;

// The editor's size in pixels, as the host is told it.
struct EditorSize {
    int width = kEditorWidth;
    int height = kEditorHeight;
};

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

// What the audio callback shares with the dispatcher, the editor and the fault path. Each value
// is written and read whole, without a lock; a change shows at the next block.
struct AudioShare {
    std::atomic<bool> bypassed{false};      // the user's bypass: power dot or host
    std::atomic<bool> shieldTripped{false}; // a block faulted; cleared by the editor's reset
    // The sample-rate handshake (PluginInstance::changeSampleRate).
    std::atomic<int32_t> activeCallbacks{0};
    std::atomic<bool> reconfiguring{false};
    // Idle detection: written by the audio callback, and by a rate change while it stays out.
    int32_t idleBlocks = 0;
    std::atomic<bool> audioIdle{true};
    // The buffers whose pass-through copy faulted when the shield last tripped; empty when that
    // copy went through. Audio callback only: hosts may move an instance between audio threads
    // but never run two of its blocks at once.
    HostBuffers faultedCopyBuffers;
};

class PluginInstance {
public:
    // `host` is called from the operations that report to the host; its context must outlive
    // the instance.
    explicit PluginInstance(HostLink host);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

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

    // Reports to the host: a parameter's value as automation, and a program change, after which
    // the host reads the program and its name again.
    void reportAutomation(int index, float value);
    void reportProgramChange();

    // Asks for the editor to be redrawn from the instance state at its next idle call; nothing is
    // drawn while no editor is open.
    void repaintEditor();

    // The editor's new size: kept as the size the host is told, and reported to it.
    void resizeEditor(int width, int height);

    // Programs. The names may be changed by the host, in this instance's table only.
    const std::vector<state::FactoryPreset>& programs() const { return programTable; }
    int32_t currentProgram() const { return currentProgramIndex; }
    // Renames the current program (cut to the stored length); nothing without a current program.
    void renameCurrentProgram(std::string_view name);
    // The state chunk handed to the host, which reads it through the pointer it is given: the
    // text stays valid until the next call or until the instance is closed.
    const std::string& publishStateChunk();

    // Signal processing: the audio callback runs it; the editor reads its analysis.
    dsp::DriveProcessor& processor() { return driveProcessor; }
    const dsp::DriveProcessor& processor() const { return driveProcessor; }
    float sampleRate() const { return currentSampleRate.load(std::memory_order_relaxed); }

    // The flags that steer the audio callback and what it shares with the other threads.
    AudioShare& audio() { return audioShare; }
    const AudioShare& audio() const { return audioShare; }

    // The editor's state (with the selected band, browser, typed entry and vault flag), and the
    // size the host is told, which the editor rewrites when its scale changes.
    editor::EditorWindow& editor() { return editorWindow; }
    const editor::EditorWindow& editor() const { return editorWindow; }
    EditorSize editorSize() const { return size; }
    // The size at the editor's display scale, which is decided here when the host asks before
    // it opens the editor (hosts size their window from it).
    EditorSize settledEditorSize();

    // The diagnostic report behind FEEDBACK: who the reports are about, and the message box that
    // ends a report, serviced from the editor's idle pump and closed with the editor.
    const diagnostics::FeedbackReporter& feedbackReporter() const { return reporter; }
    diagnostics::FeedbackMessageBox& feedbackBox() { return feedbackMessageBox; }

    // Update service: the installed release and the last check's result (the header badge), and
    // the panel the UPDATE badge opens.
    update::VantorUpdateClient& updateClient() { return updateService; }
    const update::VantorUpdateClient& updateClient() const { return updateService; }
    update::UpdatePanelWindow& updatePanel() { return updatePanelWindow; }

private:
    // The sample-rate handshake: raise `reconfiguring`, wait (bounded) until no audio callback is
    // inside processing; then, after the work, lower the flag again.
    void holdAudioThreadOut();
    void letAudioThreadIn();

    HostLink hostLink;

    std::array<std::atomic<float>, model::kParameterCount> parameters;
    std::vector<state::FactoryPreset> programTable;
    int32_t currentProgramIndex = 0;
    std::string chunkBuffer;

    dsp::DriveProcessor driveProcessor;
    std::atomic<float> currentSampleRate{kDefaultSampleRate};
    AudioShare audioShare;

    EditorSize size;
    editor::EditorWindow editorWindow;

    diagnostics::FeedbackReporter reporter;
    diagnostics::FeedbackMessageBox feedbackMessageBox;
    update::VantorUpdateClient updateService;
    update::UpdatePanelWindow updatePanelWindow;
};

} // namespace vantor
