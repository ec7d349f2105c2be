#include "editor/editor_input.h"

#include "editor/editor_host.h"
#include "editor/layout.h"
#include "editor/press_target.h"
#include "editor/program_choice.h"
#include "editor/scale_menu.h"
#include "editor/virtual_key_entry.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"
#include "state/parameter_table.h"
#include "state/parameter_text.h"

#include <algorithm>
#include <string>

namespace vantor::editor {

namespace {

// A full knob sweep takes 160 units of vertical travel, or 500 with Shift.
constexpr float kDragPerUnit = 0.00625f;
constexpr float kFineDragPerUnit = 0.002f;
constexpr float kWheelStep = 0.02f;
constexpr float kFineWheelStep = 0.002f;

float valueOf(const EditorWindow& editor, int parameter) {
    return editor.plugin.parameter(parameter);
}

PressContext pressContextOf(const EditorWindow& editor) {
    PressContext context;
    context.xover1 = valueOf(editor, model::kXOver1);
    context.xover2 = valueOf(editor, model::kXOver2);
    context.xover3 = valueOf(editor, model::kXOver3);
    context.shieldTripped = editor.plugin.shieldTripped();
    context.restoreAvailable = editor.restoreAvailable;
    return context;
}

// A new entry target starts with an empty text.
void setEntryTarget(EditorWindow& editor, int parameter) {
    editor.valueEntry.target = parameter;
    editor.valueEntry.text.clear();
    editor.valueEntry.lastKeyTime = 0;
}

// One completed edit of one parameter: reported to the host, kept in the crash vault, shown.
void commitEdit(EditorWindow& editor, int parameter, float value) {
    editor.plugin.setParameterFromEditor(parameter, value);
    editor.plugin.storeSession();
    editor.repaint();
}

void toggleParameter(EditorWindow& editor, int parameter) {
    commitEdit(editor, parameter, model::switchOn(valueOf(editor, parameter)) ? 0.0f : 1.0f);
}

void chooseEngine(EditorWindow& editor, int band, int engine) {
    editor.plugin.setParameterFromEditor(model::bandParameter(band, model::kSlotTyp),
                                         model::engineValue(engine));
    editor.selectedBand = band;
    editor.plugin.storeSession();
}

void stepEngine(EditorWindow& editor, int band, int step) {
    const int current = model::engineIndex(
        valueOf(editor, model::bandParameter(band, model::kSlotTyp)), model::kEngineCount);
    chooseEngine(editor, band, (current + step + model::kEngineCount) % model::kEngineCount);
    editor.repaint();
}

// The update badge: one check against the release site on its worker, and the update panel at
// once, serviced (and brought up to date with the check) from the idle pump.
void openUpdatePanel(EditorWindow& editor) {
    editor.plugin.openUpdatePanel(editor.window.hostTopLevel());
    editor.repaint();
}

// "FEEDBACK": the report runs at once on the UI thread; its message box is serviced from the idle
// pump. The screenshot is the last frame shown.
void startDiagnosticReport(EditorWindow& editor) {
    editor.plugin.startDiagnosticReport(editor.window, editor.surfaces.frameBuffer);
    editor.repaint();
}

// "RECOVER": loads the state the crash vault keeps. An empty or unreadable state changes nothing
// and shows nothing.
void recoverSession(EditorWindow& editor) {
    const std::string kept = editor.plugin.keptSession();
    if (recoverState(editor, kept)) {
        editor.repaint();
    }
}

void closeEngineMenu(EditorWindow& editor) {
    EngineMenuState& menu = editor.interaction.engineMenu;
    menu.open = false;
    menu.hoverItem = -1;
    editor.repaint();
}

// Closes whichever overlay menu is open; false when none was.
bool closeOverlayMenu(EditorWindow& editor) {
    if (editor.interaction.engineMenu.open) {
        closeEngineMenu(editor);
        return true;
    }
    return closeScaleMenu(editor);
}

void openEngineMenu(EditorWindow& editor, int band) {
    EngineMenuState& menu = editor.interaction.engineMenu;
    menu.open = true;
    menu.band = band;
    menu.hoverItem = -1;
    editor.repaint();
}

// While the engine menu is open it takes every press: an item picks its engine, anything else
// only dismisses the menu, as a click outside a popup menu does.
void pressEngineMenu(EditorWindow& editor, int x, int y) {
    const int band = editor.interaction.engineMenu.band;
    const int engine = engineMenuItemAt(band, x, y);
    if (engine >= 0) {
        chooseEngine(editor, band, engine);
    }
    closeEngineMenu(editor);
}

void pressBrowser(EditorWindow& editor, int x, int y) {
    const BrowserPress press = browserPressAt(x, y);
    switch (press.kind) {
    case BrowserPressKind::Outside:
        closeBrowser(editor);
        break;
    case BrowserPressKind::Category:
        clickBrowserCategory(editor, press.index);
        break;
    case BrowserPressKind::Row:
        // A row without a program is empty panel space: nothing happens.
        clickBrowserProgram(editor, press.index);
        break;
    case BrowserPressKind::Panel:
        break;
    }
}

void pressHeaderDot(EditorWindow& editor, int dot) {
    switch (dot) {
    case kPowerDot:
        editor.plugin.setBypassed(!editor.plugin.bypassed());
        editor.repaint();
        break;
    case kSizeDot:
        toggleCompact(editor); // repaints
        break;
    case kHideDot:
        hideHostWindow(editor); // nothing left to see
        break;
    default:
        break;
    }
}

void startKnobDrag(EditorWindow& editor, int knob, int y) {
    const int parameter = knobTable()[static_cast<size_t>(knob)].param;
    if (model::isBandParameter(parameter)) {
        editor.selectedBand = model::bandOfParameter(parameter);
    }
    InteractionState& interaction = editor.interaction;
    interaction.dragKnob = knob;
    interaction.dragStartY = y;
    interaction.dragStartValue = valueOf(editor, parameter);
    setEntryTarget(editor, parameter);
    editor.repaint();
}

void press(EditorWindow& editor, const PressTarget& target, int y) {
    switch (target.kind) {
    case PressKind::ResetEngine:
        editor.plugin.clearShieldTrip();
        editor.repaint();
        break;
    case PressKind::HeaderDot:
        pressHeaderDot(editor, target.index);
        break;
    case PressKind::UpdateBadge:
        openUpdatePanel(editor);
        break;
    case PressKind::Feedback:
        startDiagnosticReport(editor);
        break;
    case PressKind::Recover:
        recoverSession(editor);
        break;
    case PressKind::PreviousPreset:
        previousProgram(editor);
        break;
    case PressKind::NextPreset:
        nextProgram(editor);
        break;
    case PressKind::PresetName:
        toggleBrowser(editor);
        break;
    case PressKind::ParameterToggle:
        toggleParameter(editor, target.index);
        break;
    case PressKind::CrossoverHandle:
        editor.interaction.dragCrossover = target.index;
        setEntryTarget(editor, target.index);
        editor.repaint();
        break;
    case PressKind::SelectBand:
        editor.selectedBand = target.index;
        editor.repaint();
        break;
    case PressKind::CrossoverReadout:
        setEntryTarget(editor, target.index);
        editor.repaint();
        break;
    case PressKind::EnginePrevious:
        stepEngine(editor, target.index, -1);
        break;
    case PressKind::EngineNext:
        stepEngine(editor, target.index, +1);
        break;
    case PressKind::EngineName:
        openEngineMenu(editor, target.index);
        break;
    case PressKind::Knob:
        startKnobDrag(editor, target.index, y);
        break;
    case PressKind::Nothing:
        setEntryTarget(editor, -1);
        editor.repaint();
        break;
    }
}

void trackHover(EditorWindow& editor, int x, int y) {
    const PressTarget now = hoverTargetAt(x, y, pressContextOf(editor));
    PressTarget& stored = editor.interaction.hover;
    if (now != stored) {
        stored = now;
        editor.repaint();
    }
}

void trackEngineMenu(EditorWindow& editor, int x, int y) {
    EngineMenuState& menu = editor.interaction.engineMenu;
    const int item = engineMenuItemAt(menu.band, x, y);
    if (item != menu.hoverItem) {
        menu.hoverItem = item;
        editor.repaint();
    }
}

} // namespace

void leftPress(EditorWindow& editor, int x, int y) {
    editor.wake();
    if (editor.interaction.engineMenu.open) {
        pressEngineMenu(editor, x, y);
        return;
    }
    if (editor.interaction.scaleMenu.open) {
        pressScaleMenu(editor, x, y);
        return;
    }
    const PressTarget target = pressTargetAt(x, y, pressContextOf(editor));
    if (target.kind != PressKind::ResetEngine && editor.browser.open) {
        pressBrowser(editor, x, y);
        return;
    }
    press(editor, target, y);
}

void leftRelease(EditorWindow& editor) {
    InteractionState& interaction = editor.interaction;
    if (!interaction.dragging()) {
        return;
    }
    interaction.dragKnob = -1;
    interaction.dragCrossover = -1;
    // One crash-vault snapshot per drag, taken at its end.
    editor.plugin.storeSession();
    editor.repaint();
}

void pointerMove(EditorWindow& editor, int x, int y, bool shift) {
    editor.wake();
    const InteractionState& interaction = editor.interaction;
    if (interaction.engineMenu.open) {
        trackEngineMenu(editor, x, y);
        return;
    }
    if (interaction.scaleMenu.open) {
        trackScaleMenu(editor, x, y);
        return;
    }
    if (interaction.dragKnob >= 0) {
        // The factor applies to the whole distance from the press, so Shift pressed or released
        // mid-drag moves the value at once.
        const float perUnit = shift ? kFineDragPerUnit : kDragPerUnit;
        const float value =
            interaction.dragStartValue + static_cast<float>(interaction.dragStartY - y) * perUnit;
        const int parameter = knobTable()[static_cast<size_t>(interaction.dragKnob)].param;
        editor.plugin.setParameterFromEditor(parameter, std::clamp(value, 0.0f, 1.0f));
        editor.repaint();
        return;
    }
    if (interaction.dragCrossover >= 0) {
        // Crossovers may pass each other; the display and the audio side keep them apart.
        const int crossover = interaction.dragCrossover;
        const float hz = frequencyAt(static_cast<float>(x));
        editor.plugin.setParameterFromEditor(crossover, crossoverValue(crossover, hz));
        editor.repaint();
        return;
    }
    if (editor.browser.open) {
        hoverBrowserRow(editor, browserRowAt(x, y));
        return;
    }
    trackHover(editor, x, y);
}

void pointerLeave(EditorWindow& editor) {
    InteractionState& interaction = editor.interaction;
    const bool hovering = interaction.hover != PressTarget{} ||
                          interaction.engineMenu.hoverItem >= 0 ||
                          interaction.scaleMenu.hoverItem >= 0;
    interaction.hover = PressTarget{};
    interaction.engineMenu.hoverItem = -1;
    interaction.scaleMenu.hoverItem = -1;
    if (hovering) {
        editor.repaint();
    }
    hoverBrowserRow(editor, -1); // repaints by itself when a row was lit
}

void resetAt(EditorWindow& editor, int x, int y) {
    if (closeOverlayMenu(editor)) {
        return;
    }
    // The open browser covers the knobs beneath it; they must not change unseen.
    if (editor.browser.open && insideInclusive(kBrowserBounds, x, y)) {
        return;
    }
    const int parameter = valueTargetAt(x, y);
    if (parameter < 0) {
        return;
    }
    commitEdit(editor, parameter, state::defaultValue(editor.plugin.programs(), parameter));
}

void rightPress(EditorWindow& editor, int x, int y) {
    const bool menuOpen = editor.interaction.engineMenu.open || editor.interaction.scaleMenu.open;
    if (!menuOpen && hitHeaderDot(x, y) == kSizeDot) {
        openScaleMenu(editor);
        return;
    }
    resetAt(editor, x, y);
}

bool wheel(EditorWindow& editor, int x, int y, int steps, bool shift) {
    if (closeOverlayMenu(editor)) {
        return true;
    }
    if (editor.browser.open) {
        browserWheel(editor, steps);
        return true;
    }
    const int parameter = valueTargetAt(x, y);
    if (parameter < 0) {
        return false;
    }
    // One step per event, whatever the wheel's distance.
    const float size = shift ? kFineWheelStep : kWheelStep;
    const float step = steps < 0 ? -size : size;
    commitEdit(editor, parameter, std::clamp(valueOf(editor, parameter) + step, 0.0f, 1.0f));
    return true;
}

bool escapeOverlay(EditorWindow& editor) {
    if (closeOverlayMenu(editor)) {
        return true;
    }
    if (editor.browser.open) {
        closeBrowser(editor);
        return true;
    }
    return false;
}

bool commitTypedValue(EditorWindow& editor, int parameter, float typed) {
    const auto normalized = state::normalizedFromTyped(parameter, typed);
    if (!normalized) {
        return false;
    }
    editor.plugin.setParameterFromEditor(parameter, *normalized);
    editor.plugin.storeSession();
    return true;
}

bool applyEntryResult(EditorWindow& editor, state::EntryResult result) {
    if (result == state::kEntryIgnored) {
        return false;
    }
    if (result == state::kEntryCommit) {
        if (const auto typed = state::parseTypedNumber(editor.valueEntry.text)) {
            commitTypedValue(editor, editor.valueEntry.target, *typed);
        }
        editor.valueEntry.text.clear();
        editor.valueEntry.lastKeyTime = 0;
    }
    editor.wake();
    editor.repaint();
    return true;
}

bool keyDown(EditorWindow& editor, int virtualKey, uint64_t nowMs) {
    if (virtualKey == kVkEscape && escapeOverlay(editor)) {
        return true;
    }
    return applyEntryResult(editor, feedVirtualKey(editor.valueEntry, virtualKey, nowMs));
}

bool repaintTick(EditorWindow& editor, uint64_t nowMs) {
    const bool hadText = !editor.valueEntry.text.empty();
    state::expireValueEntry(editor.valueEntry, nowMs);
    if (hadText && editor.valueEntry.text.empty()) {
        // The overlay of an abandoned entry must go even when the display has gone idle.
        editor.repaint();
    }
    return editor.idleTick(editor.interaction.dragging() || !editor.plugin.audioIdle());
}

} // namespace vantor::editor
