#pragma once
// The editor's state, kept in the plug-in instance from its construction to its teardown,
// whether or not a window is open: what the host's requests also touch (EditorState), and the
// window itself, its surfaces, the compact size and the interaction state.

#include "editor/editor_paint.h"
#include "editor/editor_state.h"
#include "editor/interaction_state.h"
#include "editor/plugin_link.h"
#include "platform/child_window.h"

#include <cstdint>

namespace vantor::editor {

// Repaint tick period: the editor's clock, run from the host's idle calls (Linux) or the
// window's own timer (Windows).
inline constexpr uint64_t kTickMs = 25;
// Silent ticks after which repainting stops until something happens.
inline constexpr int kIdleTickLimit = 18;

struct EditorWindow : EditorState {
    PluginLink plugin; // the instance this editor belongs to
    platform::ChildWindow window;
    EditorSurfaces surfaces;

    bool compact = false;
    // The display scale s (display_scale.h): 0 until settled, when the host first asks for the
    // editor's size or opens it; then kept, across close and reopen, for the instance's life.
    float displayScale = 0.0f;
    float scale = 1.0f; // pixels per unit: s at full size, 0.8 s compact; never trusted below 0.01

    int idleTicks = 0;
    bool repaintPending = false; // a repaint was asked for since the last one
    uint64_t lastTickMs = 0;     // 0 until the first tick after opening
    bool idling = false;         // an idle call is running (they never nest)

    InteractionState interaction;

    float effectiveScale() const { return scale > 0.01f ? scale : 1.0f; }
    float effectiveDisplayScale() const { return displayScale > 0.01f ? displayScale : 1.0f; }
    void repaint() { repaintPending = true; }

    // The idle throttle: any input starts it again; each tick counts one silent tick and says
    // whether the display is still live. It saturates just past the limit so a display left
    // idle for months cannot overflow it.
    void wake() { idleTicks = 0; }
    bool idleTick(bool busy) {
        if (busy) {
            idleTicks = 0;
            return true;
        }
        if (idleTicks <= kIdleTickLimit) {
            ++idleTicks;
        }
        return idleTicks <= kIdleTickLimit;
    }
};

} // namespace vantor::editor
