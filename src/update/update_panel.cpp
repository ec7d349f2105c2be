#include "update/update_panel.h"

#include "platform/virtual_keys.h"

namespace vantor::update {

namespace {

// Logical y below which a press on the panel moves it.
constexpr int kHeaderBandHeight = 44;

int toLogical(int pixel, float scale) {
    return static_cast<int>(static_cast<float>(pixel) / scale);
}

void finish(UpdatePanelState& panel, DialogAnswer result) {
    panel.result = result;
    panel.done = true;
}

} // namespace

UpdatePanelState makePanelState(const UpdateInfo& info, UpdateState status, float scale) {
    UpdatePanelState panel;
    panel.info = info;
    panel.status = status;
    panel.scale = scale;
    return panel;
}

PanelSize panelPixelSize(float scale) {
    return {static_cast<int>(kPanelLogicalWidth * scale + 0.5f),
            static_cast<int>(kPanelLogicalHeight * scale + 0.5f)};
}

PanelOrigin panelOrigin(const WorkArea& reference, PanelSize size) {
    return {reference.left + (reference.width - size.width) / 2,
            reference.top + (reference.height - size.height) / 2};
}

int panelCornerDiameter(float scale) {
    return static_cast<int>(12 * scale);
}

PanelControl panelControlAt(int logicalX, int logicalY) {
    // Inclusive bounds: the drawn rectangle's far edges take presses too.
    for (const PanelControlArea& area : kPanelControlAreas) {
        if (logicalX >= area.x - area.hitMarginX &&
            logicalX <= area.x + area.width + area.hitMarginX &&
            logicalY >= area.y - area.hitMarginY &&
            logicalY <= area.y + area.height + area.hitMarginY) {
            return area.control;
        }
    }
    return PanelControl::None;
}

bool panelPointerMove(UpdatePanelState& panel, int pixelX, int pixelY) {
    const PanelControl under =
        panelControlAt(toLogical(pixelX, panel.scale), toLogical(pixelY, panel.scale));
    if (under == panel.hover) {
        return false;
    }
    panel.hover = under;
    return true;
}

PanelPressEffect panelLeftPress(UpdatePanelState& panel, int pixelX, int pixelY) {
    const int y = toLogical(pixelY, panel.scale);
    switch (panelControlAt(toLogical(pixelX, panel.scale), y)) {
    case PanelControl::CloseBox:
    case PanelControl::Close:
        finish(panel, kPanelChoiceClose);
        return PanelPressEffect::Closed;
    case PanelControl::Primary:
        finish(panel, kPanelChoiceUpdater);
        return PanelPressEffect::Closed;
    case PanelControl::ReleasePortal:
        finish(panel, kPanelChoicePortal);
        return PanelPressEffect::Closed;
    case PanelControl::None:
        break;
    }
    return y < kHeaderBandHeight ? PanelPressEffect::StartMove : PanelPressEffect::Nothing;
}

bool panelKeyPress(UpdatePanelState& panel, int virtualKey) {
    if (virtualKey == platform::kVkEscape) {
        finish(panel, kPanelChoiceClose);
        return true;
    }
    if (virtualKey == platform::kVkReturn) {
        finish(panel, kPanelChoiceUpdater);
        return true;
    }
    return false;
}

void panelCloseRequest(UpdatePanelState& panel) {
    finish(panel, kPanelChoiceClose);
}

} // namespace vantor::update
