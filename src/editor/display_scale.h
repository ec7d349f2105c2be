#pragma once
// The editor's display scale s: how many times larger than its 1200 x 740 units (960 x 592 in
// compact size) the editor is drawn, so that it keeps its physical size on a high-density
// screen. Chosen once per instance, before the host first asks for the editor's size: the
// user's "[Editor] Scale=" in settings.ini when it can be read, else the desktop's DPI, fitted to
// its work area. Pure; the desktop is read by display_scale_source.h.

#include "update/panel_scale.h"

#include <array>
#include <optional>
#include <string_view>

namespace vantor::editor {

inline constexpr float kMinDisplayScale = 0.75f;
inline constexpr float kMaxDisplayScale = 3.0f;

// What the size dot's menu offers, with its texts.
inline constexpr int kDisplayScaleChoiceCount = 4;
inline constexpr std::array<float, kDisplayScaleChoiceCount> kDisplayScaleChoices{1.0f, 1.25f, 1.5f,
                                                                                  2.0f};
inline constexpr std::array<std::string_view, kDisplayScaleChoiceCount> kDisplayScaleTexts{
    "100 %", "125 %", "150 %", "200 %"};

// The setting's text as a scale: a decimal number, clamped to 0.75..3 (a user who writes 4 on
// an 8K screen still wants it as large as it goes). Empty for anything that is not a finite
// number alone, which leaves the choice to the desktop.
std::optional<float> scaleFromSetting(std::string_view text);

// The scale from the desktop alone: the DPI's ratio to 96 in quarter steps (120 -> 1.25,
// 144 -> 1.5, 192 -> 2), made smaller while the full size would not fit the work area with room
// for the host's frame; never below 1, where the editor has always been.
float scaleForDesktop(const update::WorkArea& work, int dpi);

// `units` at `scale` pixels per unit, rounded: the window's size as the host is told it.
int scaledPixels(float scale, int units);

// How editor units land on device pixels: pixel = unit * scale + offset, with pixel centres on
// whole numbers. The offset (s - 1) / 2 makes the square of one unit cover whole device pixels at
// a whole s, so a one-unit line on a whole coordinate fills two full rows at s = 2 instead of a
// full one between two half-lit ones; at s = 1 it is 0.
struct UnitMapping {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offset = 0.0f;

    bool operator==(const UnitMapping& other) const = default;
};
UnitMapping unitMapping(int width, int height, float displayScale);
// The mapping's offset alone, for drawings made at `displayScale` pixels per unit.
float unitOffset(float displayScale);

} // namespace vantor::editor
