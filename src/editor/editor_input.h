#pragma once
// What the user's pointer and keys do in the editor: parameter edits reported to the host as
// automation, program changes, and changes of the editor's own state, all through the editor's
// link to its plug-in (editor/plugin_link.h). Positions are editor units
// (window pixels divided by the scale, truncated). UI thread only.

#include "editor/editor_window.h"
#include "platform/virtual_keys.h"
#include "state/value_entry.h"

#include <cstdint>

namespace vantor::editor {

// The key rules are written in the windows' key vocabulary.
using enum platform::VirtualKey;

void leftPress(EditorWindow& editor, int x, int y);
void leftRelease(EditorWindow& editor);
void pointerMove(EditorWindow& editor, int x, int y, bool shift);
// The pointer left the window: nothing is under it any more.
void pointerLeave(EditorWindow& editor);
// Double-click and right-button press: reset the knob or crossover readout under the point.
void resetAt(EditorWindow& editor, int x, int y);
// Right-button press: the scale menu on the size dot, else as resetAt.
void rightPress(EditorWindow& editor, int x, int y);
// One wheel step (steps > 0: away from the user). False when nothing under the point takes it.
bool wheel(EditorWindow& editor, int x, int y, int steps, bool shift);
// Escape from either key path: closes an overlay menu, else the preset browser. False when
// neither was open (the key then goes on to the typed value entry).
bool escapeOverlay(EditorWindow& editor);
// A typed value in the parameter's display unit, committed as an edit. False, with nothing
// changed, when the parameter takes no typed values (switches, engine selectors) or it is NaN.
bool commitTypedValue(EditorWindow& editor, int parameter, float typed);
// What a key did to the typed value entry, from either key path: a commit sets the target
// parameter from the typed value. False when the key was not used.
bool applyEntryResult(EditorWindow& editor, state::EntryResult result);
// A key from the editor's own window. False when it is not used.
bool keyDown(EditorWindow& editor, int virtualKey, uint64_t nowMs);

// One 25 ms repaint tick: entry expiry and the idle throttle. True when the editor should repaint.
bool repaintTick(EditorWindow& editor, uint64_t nowMs);

} // namespace vantor::editor
