#include "update/update_panel.h"

#include "platform/virtual_keys.h"

namespace vantor::update {

namespace {

struct HitArea {
    PanelControl control;
    int left, right, top, bottom; // inclusive
};

// The close box first: it lies on the header band, where other presses move the window.
constexpr HitArea kHitAreas[] = {
    {PanelControl::CloseBox, 462, 490, 10, 34},
    {PanelControl::Primary, 20, 232, 270, 306},
    {PanelControl::ReleasePortal, 244, 380, 270, 306},
    {PanelControl::Close, 392, 480, 270, 306},
};

// Logical y below which a press on the panel drags it.
constexpr int kHeaderBandHeight = 44;

int toLogical(int pixel, float scale) {
    return static_cast<int>(static_cast<float>(pixel) / scale);
}

void finish(UpdatePanelState& panel, int result) {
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
    for (const HitArea& area : kHitAreas) {
        if (logicalX >= area.left && logicalX <= area.right && logicalY >= area.top &&
            logicalY <= area.bottom) {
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
