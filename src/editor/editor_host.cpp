#include "editor/editor_host.h"

#include "editor/editor_input.h"
#include "editor/layout.h"
#include "model/product_identity.h"
#include "plugin/plugin_instance.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"

namespace vantor::editor {

namespace {

// The hide dot hides the whole top-level frame only when it holds little more than the editor.
constexpr int kHostFrameMargin = 140;
// After a long pause in the host's idle calls the editor catches up at most this many ticks.
constexpr uint64_t kMaxCatchUpTicks = 400;

int rectWidth(const vst2::ERect& rect) {
    return rect.right - rect.left;
}
int rectHeight(const vst2::ERect& rect) {
    return rect.bottom - rect.top;
}

// Window pixels to editor units: divided by the scale, truncated.
int unscaled(int pixels, float scale) {
    return static_cast<int>(static_cast<float>(pixels) / scale);
}

void endDrags(InteractionState& interaction) {
    interaction.dragKnob = -1;
    interaction.dragCrossover = -1;
    interaction.engineMenu.open = false;
}

// The window went away under us (its parent was destroyed) or is being closed.
void forgetWindow(EditorWindow& editor) {
    editor.surfaces.release();
    endDrags(editor.interaction);
}

void paint(PluginInstance& instance) {
    EditorWindow& editor = instance.editor();
    const EditorScene scene = sceneOf(instance);
    if (composeFrame(editor.surfaces, scene, rectWidth(instance.editorRect()),
                     rectHeight(instance.editorRect()))) {
        editor.window.present(editor.surfaces.frameBuffer, editor.surfaces.damage.rects());
    }
}

void routeEvent(PluginInstance& instance, const platform::WindowEvent& event, uint64_t nowMs) {
    EditorWindow& editor = instance.editor();
    const float scale = editor.effectiveScale();
    const int x = unscaled(event.x, scale);
    const int y = unscaled(event.y, scale);
    using Kind = platform::WindowEventKind;
    switch (event.kind) {
    case Kind::Expose:
        if (editor.surfaces.frameBuffer.empty()) {
            editor.repaintPending = true;
        } else {
            editor.window.present(editor.surfaces.frameBuffer);
        }
        break;
    case Kind::PointerMove:
        pointerMove(instance, x, y, event.shift);
        break;
    case Kind::LeftPress:
        editor.window.takeFocus();
        leftPress(instance, x, y);
        break;
    case Kind::LeftDoubleClick:
        resetAt(instance, x, y);
        break;
    case Kind::LeftRelease:
        leftRelease(instance);
        break;
    case Kind::RightPress:
        resetAt(instance, x, y);
        break;
    case Kind::Wheel:
        wheel(instance, x, y, event.wheelSteps, event.shift);
        break;
    case Kind::KeyPress:
        keyDown(instance, event.virtualKey, nowMs);
        break;
    case Kind::PointerLeave:
        pointerLeave(instance);
        break;
    case Kind::Shown:
        // Nothing was drawn while it could not be seen, and what it showed before is gone.
        editor.repaintPending = true;
        break;
    case Kind::Destroyed:
        forgetWindow(editor);
        break;
    }
}

// Runs `body` the way the window system would run the editor's window procedure: a fault inside
// is logged under "WndProc" and the editor carries on with the next event.
template <typename Body> void asWindowProcedure(Body&& body) {
    shield::shieldGuard(
        shield::kComponentWindow,
        [&] {
            shield::faultPoint(shield::kComponentWindow);
            body();
        },
        [] {});
}

} // namespace

intptr_t openEditor(PluginInstance& instance, void* parent) {
    EditorWindow& editor = instance.editor();
    if (editor.window.isOpen()) {
        return 0;
    }
    if (!editor.window.open(reinterpret_cast<uintptr_t>(parent), rectWidth(instance.editorRect()),
                            rectHeight(instance.editorRect()), model::kWindowTitle)) {
        return 0;
    }
    editor.lastTickMs = 0;
    editor.idleTicks = 0;
    editor.repaintPending = true;
    return 1;
}

void closeEditor(PluginInstance& instance) {
    // The feedback box and the update panel belong to the editor: closed unanswered, they start
    // nothing.
    instance.feedbackBox().close();
    instance.updatePanel().close();
    instance.editor().window.close();
    forgetWindow(instance.editor());
}

void handleWindowEvent(PluginInstance& instance, const platform::WindowEvent& event,
                       uint64_t nowMs) {
    asWindowProcedure([&] { routeEvent(instance, event, nowMs); });
}

void idleEditor(PluginInstance& instance, uint64_t nowMs) {
    EditorWindow& editor = instance.editor();
    platform::WindowEvent event;
    while (editor.window.isOpen() && editor.window.nextEvent(event)) {
        handleWindowEvent(instance, event, nowMs);
    }
    if (!editor.window.isOpen()) {
        instance.feedbackBox().close();
        instance.updatePanel().close();
        return;
    }
    asWindowProcedure([&] {
        // The report's box hands the keyboard to the host's window, the window it belongs to;
        // the update panel gives it back to the editor.
        if (instance.feedbackBox().service() != diagnostics::FeedbackAnswer::None) {
            editor.window.focusHostTopLevel();
        }
        instance.updatePanel().follow(instance.updateClient());
        if (instance.updatePanel().service() != 0) {
            editor.window.takeFocus();
        }
    });
    if (editor.lastTickMs == 0 || nowMs - editor.lastTickMs > kMaxCatchUpTicks * kTickMs) {
        editor.lastTickMs = nowMs - (editor.lastTickMs == 0 ? 0 : kMaxCatchUpTicks * kTickMs);
    }
    while (nowMs - editor.lastTickMs >= kTickMs) {
        editor.lastTickMs += kTickMs;
        asWindowProcedure([&] {
            if (repaintTick(instance, editor.lastTickMs)) {
                editor.repaintPending = true;
            }
        });
    }
    // An editor that cannot be seen (its host window unmapped or covered) neither composes nor
    // presents; the repaint stays pending until it can be seen again.
    if (editor.repaintPending && editor.window.isViewable()) {
        editor.repaintPending = false;
        asWindowProcedure([&] { paint(instance); });
    } else if (editor.window.presentHeldBack()) {
        // The server had not taken the previous frame when the last one was ready.
        editor.window.present(editor.surfaces.frameBuffer, {});
    }
}

void toggleCompact(PluginInstance& instance) {
    EditorWindow& editor = instance.editor();
    editor.compact = !editor.compact;
    editor.scale = editor.compact ? kCompactScale : 1.0f;
    instance.editorRect().right = static_cast<int16_t>(editor.scale * kEditorUnitsWidth + 0.5f);
    instance.editorRect().bottom = static_cast<int16_t>(editor.scale * kEditorUnitsHeight + 0.5f);
    const int width = rectWidth(instance.editorRect());
    const int height = rectHeight(instance.editorRect());
    editor.window.resize(width, height);
    instance.requestEditorSize(width, height);
    instance.repaintEditor();
}

void hideHostWindow(PluginInstance& instance) {
    instance.editor().window.hideHostWindow(kHostFrameMargin);
}

EditorScene sceneOf(const PluginInstance& instance) {
    EditorScene scene;
    scene.parameters = instance.parameterValues();
    scene.programs = &instance.programs();
    scene.currentProgram = instance.currentProgram();
    scene.analysis = &instance.processor().analysis();
    scene.sampleRate = instance.sampleRate();
    scene.selectedBand = instance.editor().selectedBand;
    scene.interaction = instance.editor().interaction;
    scene.browser = instance.editor().browser;
    scene.valueEntry = instance.editor().valueEntry;
    scene.restoreAvailable = instance.editor().restoreAvailable;
    scene.bypassed = instance.audio().bypassed.load(std::memory_order_relaxed);
    scene.updateState = instance.updateClient().currentState();
    scene.installedVersion = instance.updateClient().installedVersionText();
    scene.shieldTripped = instance.audio().shieldTripped.load(std::memory_order_relaxed);
    return scene;
}

} // namespace vantor::editor
