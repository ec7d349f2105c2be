#pragma once
// What the pointer is doing in the editor: drags, the thirteen hover results and the engine menu
// overlay. Kept by the instance whether or not a window is open. Pure data.

namespace vantor::editor {

// Everything hover tracking looks at; two states compare equal when no hover result changed.
struct HoverState {
    int knob = -1;      // knob order number
    int crossover = -1; // handle or readout 0..2
    int dot = -1;       // header dot 0..2
    bool updateBadge = false;
    bool feedback = false;
    bool recover = false; // false while the vault holds nothing
    bool match = false;
    bool oversampling = false;
    bool subMono = false;
    bool clip = false;
    bool presetName = false;
    bool previousPreset = false;
    bool nextPreset = false;

    friend bool operator==(const HoverState&, const HoverState&) = default;
};

// The engine menu, drawn inside the editor as an overlay under a band's engine name.
struct EngineMenuState {
    bool open = false;
    int band = 0;
    int hoverItem = -1; // engine 0..15 under the pointer
};

struct InteractionState {
    int dragKnob = -1;      // knob order number being dragged
    int dragCrossover = -1; // crossover handle being dragged
    int dragStartY = 0;     // unscaled y of the press that started the knob drag
    float dragStartValue = 0.0f;
    HoverState hover;
    EngineMenuState engineMenu;

    bool dragging() const { return dragKnob >= 0 || dragCrossover >= 0; }
};

} // namespace vantor::editor
