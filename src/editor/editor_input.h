#pragma once
// What the user's pointer and keys do in the editor: parameter edits reported to the host as
// automation, program changes, and changes of the editor's own state. Positions are editor units
// (window pixels divided by the scale, truncated). UI thread only.

#include <cstdint>

namespace vantor {
class PluginInstance;
}

namespace vantor::editor {

// Windows virtual-key codes the key rules are written in.
enum VirtualKey : int {
    kVkBack = 8,
    kVkReturn = 13,
    kVkShift = 16,
    kVkEscape = 27,
    kVk0 = 48,
    kVk9 = 57,
    kVkNumpad0 = 96,
    kVkNumpad9 = 105,
    kVkAdd = 107,
    kVkSubtract = 109,
    kVkDecimal = 110,
    kVkOemPlus = 187,
    kVkOemMinus = 189,
    kVkOemPeriod = 190,
};

void leftPress(PluginInstance& instance, int x, int y);
void leftRelease(PluginInstance& instance);
void pointerMove(PluginInstance& instance, int x, int y, bool shift);
// The pointer left the window: nothing is under it any more.
void pointerLeave(PluginInstance& instance);
// Double-click and right-button press: reset the knob or crossover readout under the point.
void resetAt(PluginInstance& instance, int x, int y);
// One wheel step (steps > 0: away from the user). False when nothing under the point takes it.
bool wheel(PluginInstance& instance, int x, int y, int steps, bool shift);
// Escape from either key path: closes the engine menu, else the preset browser. False when
// neither was open (the key then goes on to the typed value entry).
bool escapeOverlay(PluginInstance& instance);
// A key from the editor's own window. False when it is not used.
bool keyDown(PluginInstance& instance, int virtualKey, uint64_t nowMs);

// One 25 ms repaint tick: entry expiry and the idle throttle. True when the editor should repaint.
bool repaintTick(PluginInstance& instance, uint64_t nowMs);

} // namespace vantor::editor
