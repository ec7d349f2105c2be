#pragma once
// The header's buttons, each described once: where it is, what a press on it does, what it
// says and how it looks. The press order and the header's drawing both walk this table, so a
// new toggle is one row. The header dots and the preset name's own drawing are beside it.

#include "editor/layout.h"
#include "editor/press_target.h"
#include "model/parameter_ids.h"

#include <array>
#include <string_view>

namespace vantor::editor {

inline constexpr float kHeaderToggleTextSize = 9.2f;
inline constexpr float kHeaderArrowTextSize = 11;

struct HeaderControl {
    IntRect rect;
    PressKind kind;
    int parameter;            // the switch a ParameterToggle flips; -1 for the others
    std::string_view label;   // empty: the preset name and the UPDATE badge draw their own
    std::string_view onLabel; // the label while the switch is on, when it differs
    bool accent;              // orange while on
    float textSize;
};

// In drawing order, left to right. The rectangles do not overlap, so the order is also a
// valid press order.
inline constexpr std::array<HeaderControl, 10> kHeaderControls{{
    {kPreviousPresetRect, PressKind::PreviousPreset, -1, "<", {}, false, kHeaderArrowTextSize},
    {kNextPresetRect, PressKind::NextPreset, -1, ">", {}, false, kHeaderArrowTextSize},
    {kPresetNameRect, PressKind::PresetName, -1, {}, {}, false, 0},
    {kMatchRect,
     PressKind::ParameterToggle,
     model::kMatch,
     "MATCH",
     {},
     true,
     kHeaderToggleTextSize},
    {kOversamplingRect, PressKind::ParameterToggle, model::kOversmp, "1x ADAA", "2x HQ", false,
     kHeaderToggleTextSize},
    {kSubMonoRect,
     PressKind::ParameterToggle,
     model::kSubMono,
     "SUB MONO",
     {},
     false,
     kHeaderToggleTextSize},
    {kClipRect,
     PressKind::ParameterToggle,
     model::kBusClip,
     "CLIP",
     {},
     true,
     kHeaderToggleTextSize},
    // Shown, and pressable, only while the crash vault holds a state; always lit.
    {kRecoverRect, PressKind::Recover, -1, "RECOVER", {}, true, kHeaderToggleTextSize},
    {kFeedbackRect, PressKind::Feedback, -1, "FEEDBACK", {}, false, kHeaderToggleTextSize},
    {kUpdateBadgeRect, PressKind::UpdateBadge, -1, {}, {}, false, 0},
}};

// The press target a header control stands for.
constexpr PressTarget targetOf(const HeaderControl& control) {
    return {control.kind, control.parameter};
}

} // namespace vantor::editor
