#pragma once
// What the pointer is doing in the editor: drags, the control it hovers and the overlay menus. Kept
// by the instance whether or not a window is open. Pure data.

#include "editor/press_target.h"

namespace vantor::editor {

// The engine menu, drawn inside the editor as an overlay under a band's engine name.
struct EngineMenuState {
    bool open = false;
    int band = 0;
    int hoverItem = -1; // engine 0..15 under the pointer
};

// The display scale menu, dropped under the size dot by a right-click on it.
struct ScaleMenuState {
    bool open = false;
    int hoverItem = -1; // choice under the pointer (display_scale.h)
};

struct InteractionState {
    int dragKnob = -1;      // knob order number being dragged
    int dragCrossover = -1; // crossover handle being dragged
    int dragStartY = 0;     // unscaled y of the press that started the knob drag
    float dragStartValue = 0.0f;
    PressTarget hover; // the control under the pointer (hoverTargetAt)
    EngineMenuState engineMenu;
    ScaleMenuState scaleMenu;

    bool dragging() const { return dragKnob >= 0 || dragCrossover >= 0; }
};

} // namespace vantor::editor
