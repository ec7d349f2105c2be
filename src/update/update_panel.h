#pragma once
// The update panel's rules, apart from any window: its state, size and placement, what lies
// under the pointer, and what presses, keys and the close request do. The panel is drawn on a
// 500 x 326 canvas of logical units, scaled by `scale`; pointer positions come in pixels.
//
// The panel answers as a yes/no/cancel message box does (platform/dialog_answer.h): Yes (6)
// hands over to the updater, No (7) opens the release portal, Cancel (2) does nothing further.

#include "platform/dialog_answer.h"
#include "update/panel_scale.h"
#include "update/update_info.h"
#include "update/update_state.h"

namespace vantor::update {

inline constexpr int kPanelLogicalWidth = 500;
inline constexpr int kPanelLogicalHeight = 326;

using platform::DialogAnswer;

inline constexpr DialogAnswer kPanelChoiceUpdater = DialogAnswer::Yes;
inline constexpr DialogAnswer kPanelChoicePortal = DialogAnswer::No;
inline constexpr DialogAnswer kPanelChoiceClose = DialogAnswer::Cancel;

enum class PanelControl : int {
    None = -1,
    Primary = 0,       // "SYNC & UPDATE ALL 15" / "VERIFY ALL 15 PLUGINS"
    ReleasePortal = 1, // "RELEASE PORTAL"
    Close = 2,         // "CLOSE"
    CloseBox = 3,      // the header's close box
};

// Where each control is drawn, in logical units, and how far its press area reaches beyond that
// on each side (the close box takes presses a little around its glyph). One table for the
// drawing and the hit test.
struct PanelControlArea {
    PanelControl control;
    int x, y, width, height;
    int hitMarginX, hitMarginY;
};
// The close box first: it lies on the header band, where other presses move the window.
inline constexpr PanelControlArea kPanelControlAreas[] = {
    {PanelControl::CloseBox, 464, 11, 24, 22, 2, 1},
    {PanelControl::Primary, 20, 270, 212, 36, 0, 0},
    {PanelControl::ReleasePortal, 244, 270, 136, 36, 0, 0},
    {PanelControl::Close, 392, 270, 88, 36, 0, 0},
};
constexpr const PanelControlArea& panelControlArea(PanelControl control) {
    for (const PanelControlArea& area : kPanelControlAreas) {
        if (area.control == control) {
            return area;
        }
    }
    return kPanelControlAreas[0];
}

struct UpdatePanelState {
    UpdateInfo info;                         // copy taken when the panel opened
    UpdateState status = UpdateState::Idle;  // fixed while the panel is open
    float scale = 1.0f;                      // 0.65..2.25
    PanelControl hover = PanelControl::None; // control under the pointer
    DialogAnswer result = kPanelChoiceClose;
    bool done = false; // set together with result: the panel closes
};

UpdatePanelState makePanelState(const UpdateInfo& info, UpdateState status, float scale);

struct PanelSize {
    int width = 0;
    int height = 0;
};

// 500 x 326 at `scale`, rounded.
PanelSize panelPixelSize(float scale);

// The panel's top-left corner centred over `reference` (the work area), truncating toward zero.
struct PanelOrigin {
    int left = 0;
    int top = 0;
};
PanelOrigin panelOrigin(const WorkArea& reference, PanelSize size);

// Diameter of the corner rounding in pixels: 12 units at `scale`, truncated.
int panelCornerDiameter(float scale);

// The control under a logical point (inclusive bounds), or None.
PanelControl panelControlAt(int logicalX, int logicalY);

// Pointer moved to pixel (x, y): hover follows. True when hover changed (repaint).
bool panelPointerMove(UpdatePanelState& panel, int pixelX, int pixelY);

enum class PanelPressEffect {
    Nothing,
    Closed,    // result set, the panel closes
    StartMove, // a press on the header band outside the close box: the window follows the drag
};

PanelPressEffect panelLeftPress(UpdatePanelState& panel, int pixelX, int pixelY);

// Escape closes with 2, Return with 6; true when the key was the panel's.
bool panelKeyPress(UpdatePanelState& panel, int virtualKey);

// The window's close button or shortcut: result 2.
void panelCloseRequest(UpdatePanelState& panel);

} // namespace vantor::update
