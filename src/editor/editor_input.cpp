#include "editor/editor_input.h"

#include "editor/editor_host.h"
#include "editor/hover_tracking.h"
#include "editor/layout.h"
#include "editor/press_target.h"
#include "editor/virtual_key_entry.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"
#include "plugin/plugin_instance.h"
#include "shield/crash_vault.h"
#include "state/parameter_table.h"

#include <algorithm>
#include <string>

namespace vantor::editor {

namespace {

// A full knob sweep takes 160 units of vertical travel, or 500 with Shift.
constexpr float kDragPerUnit = 0.00625f;
constexpr float kFineDragPerUnit = 0.002f;
constexpr float kWheelStep = 0.02f;
constexpr float kFineWheelStep = 0.002f;

float valueOf(const PluginInstance& instance, int parameter) {
    return instance.getParameter(parameter);
}

PressContext pressContextOf(const PluginInstance& instance) {
    PressContext context;
    context.xover1 = valueOf(instance, model::kXOver1);
    context.xover2 = valueOf(instance, model::kXOver2);
    context.xover3 = valueOf(instance, model::kXOver3);
    context.shieldTripped = instance.audio().shieldTripped.load(std::memory_order_relaxed);
    context.restoreAvailable = instance.editor().restoreAvailable;
    return context;
}

// A new entry target starts with an empty text.
void setEntryTarget(PluginInstance& instance, int parameter) {
    instance.editor().valueEntry.target = parameter;
    instance.editor().valueEntry.text.clear();
    instance.editor().valueEntry.lastKeyTime = 0;
}

// One completed edit of one parameter: reported to the host, kept in the crash vault, shown.
void commitEdit(PluginInstance& instance, int parameter, float value) {
    instance.setParameterFromEditor(parameter, value);
    instance.storeSession();
    instance.repaintEditor();
}

void toggleParameter(PluginInstance& instance, int parameter) {
    commitEdit(instance, parameter, model::switchOn(valueOf(instance, parameter)) ? 0.0f : 1.0f);
}

void chooseEngine(PluginInstance& instance, int band, int engine) {
    instance.setParameterFromEditor(model::bandParameter(band, model::kSlotTyp),
                                    model::engineValue(engine));
    instance.editor().selectedBand = band;
    instance.storeSession();
}

void stepEngine(PluginInstance& instance, int band, int step) {
    const int current = model::engineIndex(
        valueOf(instance, model::bandParameter(band, model::kSlotTyp)), model::kEngineCount);
    chooseEngine(instance, band, (current + step + model::kEngineCount) % model::kEngineCount);
    instance.repaintEditor();
}

// The update badge: one check against the release site on its worker, and the update panel at
// once, serviced (and brought up to date with the check) from the idle pump.
void openUpdatePanel(PluginInstance& instance) {
    update::openUpdatePanel(instance.updateClient(), instance.editor().window.hostTopLevel(),
                            instance.updatePanel());
    instance.repaintEditor();
}

// "FEEDBACK": the report runs here on the UI thread (files, then the ping on its own thread),
// its summary goes to the clipboard, and the message box opens; the box is serviced from the
// idle pump and acts on its answer when it closes. The screenshot is the last frame shown.
void startDiagnosticReport(PluginInstance& instance) {
    const std::string snapshot = instance.buildSnapshotJson();
    const platform::Surface& shown = instance.editor().surfaces.frameBuffer;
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
    instance.editor().window.copyTextToClipboard(report.clipboardText);
    instance.feedbackBox().show(instance.editor().window.hostTopLevel(), report);
    instance.repaintEditor();
}

// "RECOVER": loads the state the crash vault keeps. An empty or unreadable state changes nothing
// and shows nothing.
void recoverSession(PluginInstance& instance) {
    const std::string kept = shield::readVaultState(shield::kProductKey);
    if (instance.recoverState(kept)) {
        instance.repaintEditor();
    }
}

void closeEngineMenu(PluginInstance& instance) {
    EngineMenuState& menu = instance.editor().interaction.engineMenu;
    menu.open = false;
    menu.hoverItem = -1;
    instance.repaintEditor();
}

void openEngineMenu(PluginInstance& instance, int band) {
    EngineMenuState& menu = instance.editor().interaction.engineMenu;
    menu.open = true;
    menu.band = band;
    menu.hoverItem = -1;
    instance.repaintEditor();
}

// While the engine menu is open it takes every press: an item picks its engine, anything else
// only dismisses the menu, as a click outside a popup menu does.
void pressEngineMenu(PluginInstance& instance, int x, int y) {
    const int band = instance.editor().interaction.engineMenu.band;
    const int engine = engineMenuItemAt(band, x, y);
    if (engine >= 0) {
        chooseEngine(instance, band, engine);
    }
    closeEngineMenu(instance);
}

void pressBrowser(PluginInstance& instance, int x, int y) {
    const BrowserPress press = browserPressAt(x, y);
    switch (press.kind) {
    case BrowserPressKind::Outside:
        instance.closeBrowser();
        break;
    case BrowserPressKind::Category:
        instance.clickBrowserCategory(press.index);
        break;
    case BrowserPressKind::Row:
        // A row without a program is empty panel space: nothing happens.
        instance.clickBrowserProgram(press.index);
        break;
    case BrowserPressKind::Panel:
        break;
    }
}

void pressHeaderDot(PluginInstance& instance, int dot) {
    switch (dot) {
    case kPowerDot:
        instance.audio().bypassed.store(!instance.audio().bypassed.load(std::memory_order_relaxed),
                                        std::memory_order_relaxed);
        instance.repaintEditor();
        break;
    case kSizeDot:
        toggleCompact(instance); // repaints
        break;
    case kHideDot:
        hideHostWindow(instance); // nothing left to see
        break;
    default:
        break;
    }
}

void startKnobDrag(PluginInstance& instance, int knob, int y) {
    const int parameter = knobTable()[static_cast<size_t>(knob)].param;
    if (model::isBandParameter(parameter)) {
        instance.editor().selectedBand = model::bandOfParameter(parameter);
    }
    InteractionState& interaction = instance.editor().interaction;
    interaction.dragKnob = knob;
    interaction.dragStartY = y;
    interaction.dragStartValue = valueOf(instance, parameter);
    setEntryTarget(instance, parameter);
    instance.repaintEditor();
}

void press(PluginInstance& instance, const PressTarget& target, int y) {
    switch (target.kind) {
    case PressKind::ResetEngine:
        instance.audio().shieldTripped.store(false, std::memory_order_relaxed);
        instance.repaintEditor();
        break;
    case PressKind::HeaderDot:
        pressHeaderDot(instance, target.index);
        break;
    case PressKind::UpdateBadge:
        openUpdatePanel(instance);
        break;
    case PressKind::Feedback:
        startDiagnosticReport(instance);
        break;
    case PressKind::Recover:
        recoverSession(instance);
        break;
    case PressKind::PreviousPreset:
        instance.previousProgram();
        break;
    case PressKind::NextPreset:
        instance.nextProgram();
        break;
    case PressKind::PresetName:
        instance.toggleBrowser();
        break;
    case PressKind::ParameterToggle:
        toggleParameter(instance, target.index);
        break;
    case PressKind::CrossoverHandle:
        instance.editor().interaction.dragCrossover = target.index;
        setEntryTarget(instance, target.index);
        instance.repaintEditor();
        break;
    case PressKind::SelectBand:
        instance.editor().selectedBand = target.index;
        instance.repaintEditor();
        break;
    case PressKind::CrossoverReadout:
        setEntryTarget(instance, target.index);
        instance.repaintEditor();
        break;
    case PressKind::EnginePrevious:
        stepEngine(instance, target.index, -1);
        break;
    case PressKind::EngineNext:
        stepEngine(instance, target.index, +1);
        break;
    case PressKind::EngineName:
        openEngineMenu(instance, target.index);
        break;
    case PressKind::Knob:
        startKnobDrag(instance, target.index, y);
        break;
    case PressKind::Nothing:
        setEntryTarget(instance, -1);
        instance.repaintEditor();
        break;
    }
}

void trackHover(PluginInstance& instance, int x, int y) {
    const HoverState now =
        hoverAt(x, y, valueOf(instance, model::kXOver1), valueOf(instance, model::kXOver2),
                valueOf(instance, model::kXOver3), instance.editor().restoreAvailable);
    HoverState& stored = instance.editor().interaction.hover;
    if (now != stored) {
        stored = now;
        instance.repaintEditor();
    }
}

void trackEngineMenu(PluginInstance& instance, int x, int y) {
    EngineMenuState& menu = instance.editor().interaction.engineMenu;
    const int item = engineMenuItemAt(menu.band, x, y);
    if (item != menu.hoverItem) {
        menu.hoverItem = item;
        instance.repaintEditor();
    }
}

} // namespace

void leftPress(PluginInstance& instance, int x, int y) {
    instance.editor().idleTicks = 0;
    if (instance.editor().interaction.engineMenu.open) {
        pressEngineMenu(instance, x, y);
        return;
    }
    const PressTarget target = pressTargetAt(x, y, pressContextOf(instance));
    if (target.kind != PressKind::ResetEngine && instance.editor().browser.open) {
        pressBrowser(instance, x, y);
        return;
    }
    press(instance, target, y);
}

void leftRelease(PluginInstance& instance) {
    InteractionState& interaction = instance.editor().interaction;
    if (!interaction.dragging()) {
        return;
    }
    interaction.dragKnob = -1;
    interaction.dragCrossover = -1;
    // One crash-vault snapshot per drag, taken at its end.
    instance.storeSession();
    instance.repaintEditor();
}

void pointerMove(PluginInstance& instance, int x, int y, bool shift) {
    instance.editor().idleTicks = 0;
    const InteractionState& interaction = instance.editor().interaction;
    if (interaction.engineMenu.open) {
        trackEngineMenu(instance, x, y);
        return;
    }
    if (interaction.dragKnob >= 0) {
        // The factor applies to the whole distance from the press, so Shift pressed or released
        // mid-drag moves the value at once.
        const float perUnit = shift ? kFineDragPerUnit : kDragPerUnit;
        const float value =
            interaction.dragStartValue + static_cast<float>(interaction.dragStartY - y) * perUnit;
        const int parameter = knobTable()[static_cast<size_t>(interaction.dragKnob)].param;
        instance.setParameterFromEditor(parameter, std::clamp(value, 0.0f, 1.0f));
        instance.repaintEditor();
        return;
    }
    if (interaction.dragCrossover >= 0) {
        // Crossovers may pass each other; the display and the audio side keep them apart.
        const int crossover = interaction.dragCrossover;
        const float hz = frequencyAt(static_cast<float>(x));
        instance.setParameterFromEditor(crossover, crossoverValue(crossover, hz));
        instance.repaintEditor();
        return;
    }
    if (instance.editor().browser.open) {
        instance.hoverBrowserRow(browserRowAt(x, y));
        return;
    }
    trackHover(instance, x, y);
}

void pointerLeave(PluginInstance& instance) {
    InteractionState& interaction = instance.editor().interaction;
    const bool hovering =
        interaction.hover != HoverState{} || interaction.engineMenu.hoverItem >= 0;
    interaction.hover = HoverState{};
    interaction.engineMenu.hoverItem = -1;
    if (hovering) {
        instance.repaintEditor();
    }
    instance.hoverBrowserRow(-1); // repaints by itself when a row was lit
}

void resetAt(PluginInstance& instance, int x, int y) {
    if (instance.editor().interaction.engineMenu.open) {
        closeEngineMenu(instance);
        return;
    }
    // The open browser covers the knobs beneath it; they must not change unseen.
    if (instance.editor().browser.open && insideInclusive(kBrowserBounds, x, y)) {
        return;
    }
    const int parameter = valueTargetAt(x, y);
    if (parameter < 0) {
        return;
    }
    commitEdit(instance, parameter, state::defaultValue(instance.programs(), parameter));
}

bool wheel(PluginInstance& instance, int x, int y, int steps, bool shift) {
    if (instance.editor().interaction.engineMenu.open) {
        closeEngineMenu(instance);
        return true;
    }
    if (instance.editor().browser.open) {
        instance.browserWheel(steps);
        return true;
    }
    const int parameter = valueTargetAt(x, y);
    if (parameter < 0) {
        return false;
    }
    // One step per event, whatever the wheel's distance.
    const float size = shift ? kFineWheelStep : kWheelStep;
    const float step = steps < 0 ? -size : size;
    commitEdit(instance, parameter, std::clamp(valueOf(instance, parameter) + step, 0.0f, 1.0f));
    return true;
}

bool escapeOverlay(PluginInstance& instance) {
    if (instance.editor().interaction.engineMenu.open) {
        closeEngineMenu(instance);
        return true;
    }
    if (instance.editor().browser.open) {
        instance.closeBrowser();
        return true;
    }
    return false;
}

bool keyDown(PluginInstance& instance, int virtualKey, uint64_t nowMs) {
    if (virtualKey == kVkEscape && escapeOverlay(instance)) {
        return true;
    }
    return instance.handleEntryResult(
        feedVirtualKey(instance.editor().valueEntry, virtualKey, nowMs));
}

bool repaintTick(PluginInstance& instance, uint64_t nowMs) {
    const bool hadText = !instance.editor().valueEntry.text.empty();
    state::expireValueEntry(instance.editor().valueEntry, nowMs);
    if (hadText && instance.editor().valueEntry.text.empty()) {
        // The overlay of an abandoned entry must go even when the display has gone idle.
        instance.repaintEditor();
    }
    EditorWindow& editor = instance.editor();
    if (editor.interaction.dragging() ||
        !instance.audio().audioIdle.load(std::memory_order_relaxed)) {
        editor.idleTicks = 0;
        return true;
    }
    // Saturates just past the limit so a display left idle for months cannot overflow it.
    if (editor.idleTicks <= kIdleTickLimit) {
        ++editor.idleTicks;
    }
    return editor.idleTicks <= kIdleTickLimit;
}

} // namespace vantor::editor
