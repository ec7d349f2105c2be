#pragma once
// Which control a left-button press lands on, in the editor's press order, and the smaller hit
// rules of the overlays (preset browser, engine menu) and of reset and wheel. Pure; the caller
// acts on the result. UI thread.

namespace vantor::editor {

enum class PressKind {
    Nothing,
    ResetEngine,      // the shield banner's button; only while the shield is tripped
    HeaderDot,        // index: dot 0..2
    UpdateBadge,      //
    Feedback,         //
    Recover,          // only while the crash vault holds a state
    PreviousPreset,   //
    NextPreset,       //
    PresetName,       //
    ParameterToggle,  // index: parameter (MATCH, 2x HQ, SUB MONO, CLIP, solo, mute)
    CrossoverHandle,  // index: crossover 0..2
    SelectBand,       // index: band 0..3 (empty spectrum plot or a band tab)
    CrossoverReadout, // index: crossover 0..2
    EnginePrevious,   // index: band
    EngineNext,       // index: band
    EngineName,       // index: band
    Knob,             // index: knob order number
};

struct PressTarget {
    PressKind kind = PressKind::Nothing;
    int index = -1;

    // The index when the target is of `of`, else -1.
    constexpr int indexOf(PressKind of) const { return kind == of ? index : -1; }
    // The crossover (0..2) of a handle or a readout, else -1.
    constexpr int crossover() const {
        return kind == PressKind::CrossoverHandle || kind == PressKind::CrossoverReadout ? index
                                                                                         : -1;
    }

    friend bool operator==(const PressTarget&, const PressTarget&) = default;
};

struct PressContext {
    float xover1 = 0.0f, xover2 = 0.0f, xover3 = 0.0f; // raw crossover parameter values
    bool shieldTripped = false;
    bool restoreAvailable = false;
};

// The first control in press order under (x, y), for an editor without open overlays.
PressTarget pressTargetAt(int x, int y, const PressContext& context);
// What the pointer hovers at (x, y): the control a press there would reach, the shield banner
// aside (it has no hover look, and the controls beneath it keep theirs).
PressTarget hoverTargetAt(int x, int y, const PressContext& context);

// A press while the preset browser is open.
enum class BrowserPressKind {
    Outside,  // closes the browser
    Category, // index: category 0..8
    Row,      // index: row 0..7 (the row may hold no program)
    Panel,    // inside the panel on nothing
};
struct BrowserPress {
    BrowserPressKind kind = BrowserPressKind::Outside;
    int index = -1;
};
BrowserPress browserPressAt(int x, int y);
// Row 0..7 of the browser's program list under the point, or -1.
int browserRowAt(int x, int y);

// Engine 0..15 of band `band`'s engine menu under the point, or -1 (separator, padding, outside).
int engineMenuItemAt(int band, int x, int y);

// Choice 0..3 of the display scale menu under the point, or -1.
int scaleMenuItemAt(int x, int y);

// The parameter a double-click, right press or wheel step acts on: the knob's, else the
// crossover readout's (0..2); -1 for neither.
int valueTargetAt(int x, int y);

} // namespace vantor::editor
