#include "editor/editor_host.h"

#include "editor/display_scale.h"
#include "editor/display_scale_source.h"
#include "editor/editor_input.h"
#include "editor/layout.h"
#include "model/product_identity.h"
#include "platform/clock.h"

#include <algorithm>

namespace vantor::editor {

namespace {

// The hide dot hides the whole top-level frame only when it holds little more than the editor.
constexpr int kHostFrameMargin = 140;
// After a long pause in the host's idle calls the editor catches up at most this many ticks.
constexpr uint64_t kMaxCatchUpTicks = 400;

// Window pixels to editor units: divided by the scale, truncated.
int unscaled(int pixels, float scale) {
    // At a scale of 0.75, pixel 75 becomes unit 100. The scale must not be zero.
    return static_cast<int>(static_cast<float>(pixels) / scale);
}

void endDrags(InteractionState& interaction) {
    interaction.dragKnob = -1;
    interaction.dragCrossover = -1;
    interaction.engineMenu.open = false;
    interaction.scaleMenu.open = false;
}

// The window went away under us (its parent was destroyed) or is being closed.
void forgetWindow(EditorWindow& editor) {
    editor.surfaces.release();
    endDrags(editor.interaction);
}

// Pixels per unit from the display scale and the compact flag.
void applyScale(EditorWindow& editor) {
    editor.scale = editor.effectiveDisplayScale() * (editor.compact ? kCompactScale : 1.0f);
}

// The window follows a new scale, and the host is told.
void resizeToScale(EditorWindow& editor) {
    applyScale(editor);
    const int width = editorPixelWidth(editor);
    const int height = editorPixelHeight(editor);
    editor.window.resize(width, height);
    editor.plugin.resizeEditor(width, height);
    editor.repaint();
}

void paint(EditorWindow& editor) {
    const EditorScene scene = sceneOf(editor);
    if (composeFrame(editor.surfaces, scene, editorPixelWidth(editor), editorPixelHeight(editor))) {
        editor.window.present(editor.surfaces.frameBuffer, editor.surfaces.damage.rects());
    }
}

void routeEvent(EditorWindow& editor, const platform::WindowEvent& event, uint64_t nowMs) {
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
        pointerMove(editor, x, y, event.shift);
        break;
    case Kind::LeftPress:
        editor.window.takeFocus();
        leftPress(editor, x, y);
        break;
    case Kind::LeftDoubleClick:
        resetAt(editor, x, y);
        break;
    case Kind::LeftRelease:
        leftRelease(editor);
        break;
    case Kind::RightPress:
        rightPress(editor, x, y);
        break;
    case Kind::Wheel:
        wheel(editor, x, y, event.wheelSteps, event.shift);
        break;
    case Kind::KeyPress:
        keyDown(editor, event.virtualKey, nowMs);
        break;
    case Kind::PointerLeave:
        pointerLeave(editor);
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

// A fault inside `body` is logged under "WndProc" and the editor carries on with the next event.
template <typename Body> void asWindowProcedure(EditorWindow& editor, Body&& body) {
    editor.plugin.runAsWindowProcedure(body);
}

// The pump of a window form with a clock of its own (Windows): the same idle call the host's
// effEditIdle makes.
void idleFromWindow(void* editor) {
    idleEditor(*static_cast<EditorWindow*>(editor), platform::monotonicMilliseconds());
}

// Marks one idle call as running, for as long as it runs.
class IdleCall {
public:
    explicit IdleCall(bool& running) : flag(running) { flag = true; }
    ~IdleCall() { flag = false; }
    IdleCall(const IdleCall&) = delete;
    IdleCall& operator=(const IdleCall&) = delete;

private:
    bool& flag;
};

} // namespace

intptr_t openEditor(EditorWindow& editor, void* parent) {
    if (editor.window.isOpen()) {
        return 0;
    }
    settleDisplayScale(editor);
    if (!editor.window.open(reinterpret_cast<uintptr_t>(parent), editorPixelWidth(editor),
                            editorPixelHeight(editor), model::kWindowTitle,
                            {&idleFromWindow, &editor})) {
        return 0;
    }
    editor.lastTickMs = 0;
    editor.wake();
    editor.repaintPending = true;
    return 1;
}

void closeEditor(EditorWindow& editor) {
    // The feedback box and the update panel belong to the editor: closed unanswered, they start
    // nothing.
    editor.plugin.closeServiceWindows();
    editor.window.close();
    forgetWindow(editor);
}

void handleWindowEvent(EditorWindow& editor, const platform::WindowEvent& event, uint64_t nowMs) {
    asWindowProcedure(editor, [&] { routeEvent(editor, event, nowMs); });
}

void idleEditor(EditorWindow& editor, uint64_t nowMs) {
    // A modal loop entered from inside (a message box of a host's callback) still runs the
    // window's timer: that call waits for this one to end instead of running within it.
    if (editor.idling) {
        return;
    }
    const IdleCall running(editor.idling);
    platform::WindowEvent event;
    while (editor.window.isOpen() && editor.window.nextEvent(event)) {
        handleWindowEvent(editor, event, nowMs);
    }
    if (!editor.window.isOpen()) {
        editor.plugin.closeServiceWindows();
        return;
    }
    asWindowProcedure(editor, [&] {
        // The report's box hands the keyboard to the host's window, the window it belongs to;
        // the update panel gives it back to the editor.
        if (editor.plugin.serviceFeedbackBox()) {
            editor.window.focusHostTopLevel();
        }
        if (editor.plugin.serviceUpdatePanel()) {
            editor.window.takeFocus();
        }
    });
    if (editor.lastTickMs == 0 || nowMs - editor.lastTickMs > kMaxCatchUpTicks * kTickMs) {
        editor.lastTickMs = nowMs - (editor.lastTickMs == 0 ? 0 : kMaxCatchUpTicks * kTickMs);
    }
    while (nowMs - editor.lastTickMs >= kTickMs) {
        editor.lastTickMs += kTickMs;
        asWindowProcedure(editor, [&] {
            if (repaintTick(editor, editor.lastTickMs)) {
                editor.repaintPending = true;
            }
        });
    }
    // An editor that cannot be seen (its host window unmapped or covered) neither composes nor
    // presents; the repaint stays pending until it can be seen again.
    if (editor.repaintPending && editor.window.isViewable()) {
        editor.repaintPending = false;
        asWindowProcedure(editor, [&] { paint(editor); });
    } else if (editor.window.presentHeldBack()) {
        // The server had not taken the previous frame when the last one was ready.
        editor.window.present(editor.surfaces.frameBuffer, {});
    }
}

void settleDisplayScale(EditorWindow& editor) {
    if (editor.displayScale > 0.0f) {
        return;
    }
    editor.displayScale = readDisplayScale();
    applyScale(editor);
}

int editorPixelWidth(const EditorWindow& editor) {
    return scaledPixels(editor.effectiveScale(), kEditorUnitsWidth);
}
int editorPixelHeight(const EditorWindow& editor) {
    return scaledPixels(editor.effectiveScale(), kEditorUnitsHeight);
}

void toggleCompact(EditorWindow& editor) {
    editor.compact = !editor.compact;
    resizeToScale(editor);
}

void setDisplayScale(EditorWindow& editor, float displayScale) {
    editor.displayScale = std::clamp(displayScale, kMinDisplayScale, kMaxDisplayScale);
    resizeToScale(editor);
}

void hideHostWindow(EditorWindow& editor) {
    editor.window.hideHostWindow(kHostFrameMargin);
}

EditorScene sceneOf(const EditorWindow& editor) {
    EditorScene scene;
    for (int id = 0; id < model::kParameterCount; ++id) {
        scene.parameters[static_cast<size_t>(id)] = editor.plugin.parameter(id);
    }
    scene.programs = &editor.plugin.programs();
    scene.currentProgram = editor.plugin.currentProgram();
    scene.analysis = &editor.plugin.analysis();
    scene.sampleRate = editor.plugin.sampleRate();
    scene.displayScale = editor.effectiveDisplayScale();
    scene.selectedBand = editor.selectedBand;
    scene.interaction = editor.interaction;
    scene.browser = editor.browser;
    scene.valueEntry = editor.valueEntry;
    scene.restoreAvailable = editor.restoreAvailable;
    scene.bypassed = editor.plugin.bypassed();
    scene.updateState = editor.plugin.updateState();
    scene.installedVersion = editor.plugin.installedVersion();
    scene.shieldTripped = editor.plugin.shieldTripped();
    return scene;
}

} // namespace vantor::editor
