#include "editor/header_panel.h"

#include "editor/draw_primitives.h"
#include "editor/header_controls.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/parameter_mapping.h"
#include "update/update_badge.h"

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

constexpr float kHeaderRadius = 4.5f;
constexpr std::string_view kFallbackPresetName = "01 Init 4-Band Clean";

void drawRectButton(platform::Canvas& canvas, const IntRect& r, std::string_view text, bool active,
                    bool accent, bool hover, float size) {
    drawButton(canvas, static_cast<float>(r.left), static_cast<float>(r.top),
               static_cast<float>(r.width()), static_cast<float>(r.height()), text, active, accent,
               hover, size, kHeaderRadius);
}

void drawPresetName(platform::Canvas& canvas, const EditorScene& scene, bool hover) {
    const bool open = scene.browser.open;
    drawRectButton(canvas, kPresetNameRect, {}, open, false, hover, 10.5f);

    // The name sits inset 8 on the left and 18 on the right, leaving room for the chevron.
    const platform::Argb colour = open    ? theme::kTextOnRed
                                  : hover ? theme::kTextPrimary
                                          : theme::kTextSecondary;
    const float left = static_cast<float>(kPresetNameRect.left) + 8;
    const float width = static_cast<float>(kPresetNameRect.width()) - 26;
    canvas.drawText(headerPresetName(scene), theme::uiFont(10.2f, open), left,
                    static_cast<float>(kPresetNameRect.top), width,
                    static_cast<float>(kPresetNameRect.height()), theme::kButtonText,
                    Brush::solid(colour));

    const float q = static_cast<float>(kPresetNameRect.right) - 13;
    const float p = static_cast<float>(kPresetNameRect.top + kPresetNameRect.bottom) / 2;
    const float tip = open ? -2.0f : 2.0f; // up while open, down while closed
    const platform::PointF chevron[3] = {
        {q - 3.5f, p - tip * 0.75f}, {q, p + tip}, {q + 3.5f, p - tip * 0.75f}};
    canvas.drawLines(chevron, 3,
                     Pen::solid(open ? theme::kSalmon : theme::kLightOrange, 1.5f, true));
}

} // namespace

std::string_view headerPresetName(const EditorScene& scene) {
    const int current = scene.currentProgram;
    if (scene.programs == nullptr || current < 0 ||
        current >= static_cast<int>(scene.programs->size())) {
        return kFallbackPresetName;
    }
    return (*scene.programs)[static_cast<size_t>(current)].name;
}

void drawHeaderLogo(platform::Canvas& canvas) {
    canvas.fillRect(16, 14, 3.5f, 27, Brush::solid(theme::kRedAccent));
    canvas.fillRect(21.5f, 14, 2.5f, 27, Brush::solid(theme::kOrangeAccent));

    const platform::FontSpec logo = theme::uiFont(17.5f, true);
    drawTextAt(canvas, "VANTOR", logo, 29, 10.5f, theme::kTextPrimary);
    const float w1 = canvas.measureText("VANTOR", logo);
    const float w2 = canvas.measureText("DRIVE", logo);
    const float xD = 29 + w1 - 4;
    canvas.drawText("DRIVE", logo, xD, 10.5f, 0, 0, theme::kAtPoint,
                    Brush::linear(xD, 11, theme::kSalmon, xD + w2 + 4, 34, theme::kCrimson));
    canvas.fillEllipse(xD + w2 + 6, 19, 4.2f, 4.2f, Brush::solid(theme::kOrangeAccent));
    drawTextAt(canvas, "4-BAND", theme::uiFont(8, true), xD + w2 + 14, 16, 0xFFE09CA8);
    drawTextAt(canvas, "16-ENGINE MULTIBAND REACTOR", theme::uiFont(8.3f), 29, 31.5f,
               theme::kTextMuted);
}

namespace {

// From the previous-preset arrow to the hover glow of the last header dot, outlines included.
constexpr RectF kHeaderControlBounds{220, 10, 972, 36};

void drawHeaderControl(platform::Canvas& canvas, const EditorScene& scene,
                       const HeaderControl& control) {
    const bool hover = scene.interaction.hover == targetOf(control);
    switch (control.kind) {
    case PressKind::PresetName:
        drawPresetName(canvas, scene, hover);
        break;
    case PressKind::UpdateBadge: {
        const IntRect& r = control.rect;
        update::drawUpdateBadge(canvas, static_cast<float>(r.left), static_cast<float>(r.top),
                                static_cast<float>(r.width()), static_cast<float>(r.height()),
                                scene.updateState, scene.installedVersion, hover);
        break;
    }
    case PressKind::Recover:
        if (scene.restoreAvailable) {
            drawRectButton(canvas, control.rect, control.label, true, control.accent, hover,
                           control.textSize);
        }
        break;
    case PressKind::ParameterToggle: {
        const bool on = model::switchOn(scene.parameters[static_cast<size_t>(control.parameter)]);
        const std::string_view label =
            on && !control.onLabel.empty() ? control.onLabel : control.label;
        drawRectButton(canvas, control.rect, label, on, control.accent, hover, control.textSize);
        break;
    }
    default:
        drawRectButton(canvas, control.rect, control.label, false, control.accent, hover,
                       control.textSize);
        break;
    }
}

void drawControlRow(platform::Canvas& canvas, const EditorScene& scene) {
    for (const HeaderControl& control : kHeaderControls) {
        drawHeaderControl(canvas, scene, control);
    }
    constexpr platform::Argb kDotColours[kHeaderDotCount] = {0xFF34D399, 0xFFF5B848, 0xFFEF6262};
    const int hoveredDot = scene.interaction.hover.indexOf(PressKind::HeaderDot);
    for (int i = 0; i < kHeaderDotCount; ++i) {
        drawHeaderDot(canvas, kHeaderDotCentres[static_cast<size_t>(i)], kDotColours[i],
                      i == kPowerDot && scene.bypassed, hoveredDot == i);
    }
}

// The hover the header shows: one of its controls or dots, or none.
PressTarget headerHover(const PressTarget& hover) {
    if (hover.kind == PressKind::HeaderDot) {
        return hover;
    }
    for (const HeaderControl& control : kHeaderControls) {
        if (hover == targetOf(control)) {
            return hover;
        }
    }
    return {};
}

} // namespace

void drawHeaderControls(ElementPainter& painter, const EditorScene& scene) {
    const PressTarget hover = headerHover(scene.interaction.hover);
    const auto& p = scene.parameters;
    painter.nextKey()
        .add(static_cast<int>(hover.kind))
        .add(hover.index)
        .add(scene.browser.open)
        .add(headerPresetName(scene))
        .add(model::switchOn(p[model::kMatch]))
        .add(model::switchOn(p[model::kOversmp]))
        .add(model::switchOn(p[model::kSubMono]))
        .add(model::switchOn(p[model::kBusClip]))
        .add(scene.restoreAvailable)
        .add(static_cast<int>(scene.updateState))
        .add(scene.installedVersion)
        .add(scene.bypassed);
    painter.element(painter.images().headerControls, kHeaderControlBounds,
                    [&scene](platform::Canvas& canvas) { drawControlRow(canvas, scene); });
}

} // namespace vantor::editor
