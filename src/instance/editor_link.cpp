#include "instance/editor_link.h"

#include "diagnostics/diagnostic_report.h"
#include "instance/plugin_instance.h"
#include "shield/crash_vault.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"
#include "update/update_panel_window.h"

#include <string>

namespace vantor {

namespace {

PluginInstance& instanceOf(void* context) {
    return *static_cast<PluginInstance*>(context);
}
const PluginInstance& instanceOf(const void* context) {
    return *static_cast<const PluginInstance*>(context);
}

// "FEEDBACK": the report files (and the ping on its own thread), the summary on the clipboard
// and the message box, which the idle pump services and which acts on its answer when it closes.
void startDiagnosticReport(void* context, platform::ChildWindow& window,
                           const platform::Surface& shown) {
    PluginInstance& instance = instanceOf(context);
    const std::string snapshot = instance.buildSnapshotJson();
    diagnostics::FramePixels frame;
    if (!shown.empty() && shown.pixels() != nullptr) {
        frame.pixels = reinterpret_cast<const uint8_t*>(shown.pixels());
        frame.width = shown.width();
        frame.height = shown.height();
        frame.strideBytes = shown.stride();
    }
    const diagnostics::DiagnosticReport report = diagnostics::startDiagnosticReport(
        instance.feedbackReporter(), frame.pixels != nullptr ? &frame : nullptr, snapshot);
    // A clipboard that cannot be taken changes nothing; the message still tells of the copy.
    window.copyTextToClipboard(report.clipboardText);
    instance.feedbackBox().show(window.hostTopLevel(), report);
}

const editor::PluginOperations kInstanceOperations{
    .parameter = [](const void* c, int id) { return instanceOf(c).getParameter(id); },
    .setParameterFromEditor = [](void* c, int id,
                                 float value) { instanceOf(c).setParameterFromEditor(id, value); },
    .currentProgram =
        [](const void* c) { return static_cast<int>(instanceOf(c).currentProgram()); },
    .selectProgram = [](void* c, int index) { instanceOf(c).selectProgram(index); },
    .applyStateChunk =
        [](void* c, std::string_view chunk) {
            return instanceOf(c).applyStateChunk(chunk.data(), chunk.size());
        },
    .storeSession = [](void* c) { instanceOf(c).storeSession(); },
    .keptSession = [](const void*) { return shield::readVaultState(shield::kProductKey); },
    .reportAutomation = [](void* c, int id,
                           float value) { instanceOf(c).reportAutomation(id, value); },
    .reportProgramChange = [](void* c) { instanceOf(c).reportProgramChange(); },
    .resizeEditor = [](void* c, int width,
                       int height) { instanceOf(c).resizeEditor(width, height); },
    .sampleRate = [](const void* c) { return instanceOf(c).sampleRate(); },
    .updateState = [](const void* c) { return instanceOf(c).updateClient().currentState(); },
    .installedVersion =
        [](const void* c) {
            return std::string_view(instanceOf(c).updateClient().installedVersionText());
        },
    .openUpdatePanel =
        [](void* c, uintptr_t owner) {
            PluginInstance& instance = instanceOf(c);
            update::openUpdatePanel(instance.updateClient(), owner, instance.updatePanel());
        },
    .startDiagnosticReport = &startDiagnosticReport,
    .serviceFeedbackBox =
        [](void* c) {
            return instanceOf(c).feedbackBox().service() != platform::DialogAnswer::None;
        },
    .serviceUpdatePanel =
        [](void* c) {
            PluginInstance& instance = instanceOf(c);
            instance.updatePanel().follow(instance.updateClient());
            return instance.updatePanel().service() != platform::DialogAnswer::None;
        },
    .closeServiceWindows =
        [](void* c) {
            instanceOf(c).feedbackBox().close();
            instanceOf(c).updatePanel().close();
        },
    .runAsWindowProcedure =
        [](void*, void (*body)(void*), void* argument) {
            shield::shieldGuard(
                shield::kComponentWindow,
                [&] {
                    shield::faultPoint(shield::kComponentWindow);
                    body(argument);
                },
                [] {});
        },
};

} // namespace

editor::PluginLink editorLinkOf(PluginInstance& instance) {
    AudioShare& audio = instance.audio();
    return editor::PluginLink(&instance, &kInstanceOperations, &instance.programs(),
                              &instance.processor().analysis(),
                              {&audio.bypassed, &audio.shieldTripped, &audio.audioIdle});
}

} // namespace vantor
