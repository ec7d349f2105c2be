/*
 * Supplies the drawing code with compile-time colours, font specifications and text layouts, so
 * changing a value here changes every place that uses it. Band colours and tints are tables
 * indexed by band, and withAlpha lets a drawing function keep a hue while choosing its own
 * opacity. Nothing here holds state or needs initialising at run time.
 */
#pragma once
// The editor's visual vocabulary: palette, fonts and text layouts. Every colour is 32-bit ARGB
// with alpha in the top byte; font sizes are pixel heights in editor units.

#include "platform/canvas.h"

namespace vantor::editor::theme {

using platform::Argb;

inline constexpr Argb kTextPrimary = 0xFFF2F0F4;
inline constexpr Argb kTextSecondary = 0xFFBCB6C2;
inline constexpr Argb kTextMuted = 0xFF807A88;
inline constexpr Argb kTextOnRed = 0xFFFFE0E4;
// Serves as the highlight for live or active things: an active crossover handle, the operating
// point on the transfer curve, and the match readout while matching is on.
inline constexpr Argb kLightOrange = 0xFFFFB076;
inline constexpr Argb kSalmon = 0xFFFF546A;
inline constexpr Argb kRedAccent = 0xFFEE243E;
inline constexpr Argb kOrangeAccent = 0xFFFF7E46;
inline constexpr Argb kCrimson = 0xFFC61230;
inline constexpr Argb kAmber = 0xFFF6DAA2;
inline constexpr Argb kWellFill = 0xFF0A090D;
// Partly transparent, unlike the opaque well fill, so the outline blends with what lies beneath
// it.
inline constexpr Argb kWellOutline = 0xAF702230;
inline constexpr Argb kMeterBackground = 0xFF161218;

// Indexed by band from 0 to 3, like kBandColours below, with no bounds check. The spectrum columns
// replace the alpha given here through withAlpha, so editing that byte does not change them.
inline constexpr Argb kBandTints[4] = {0x20C61630, 0x22EE243E, 0x1EFF7044, 0x1CF8AEB6};
inline constexpr Argb kBandColours[4] = {0xF0D6223E, 0xF0FA3A56, 0xF0FF8048, 0xF0FABCC4};

// The same colour with another alpha.
constexpr Argb withAlpha(Argb colour, uint32_t alpha) {
    // withAlpha(0xF0D6223E, 0x62) gives 0x62D6223E. Alpha bits above the low byte are dropped
    // rather than saturated, so 0x100 would come out fully transparent.
    return (colour & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24);
}

inline constexpr const char* kUiFamily = "Segoe UI";
inline constexpr const char* kMonoFamily = "Consolas";

constexpr platform::FontSpec uiFont(float size, bool bold = false) {
    return {kUiFamily, size, bold, false};
}
constexpr platform::FontSpec monoFont(float size, bool bold = false) {
    return {kMonoFamily, size, bold, true};
}

using platform::TextAlign;
using platform::TextFormat;
using platform::TextTrim;

inline constexpr TextFormat kCentred{TextAlign::Centre, TextAlign::Centre, TextTrim::Character,
                                     false};
inline constexpr TextFormat kCentredLine{TextAlign::Centre, TextAlign::Centre, TextTrim::Character,
                                         true};
inline constexpr TextFormat kTopCentre{TextAlign::Centre, TextAlign::Near, TextTrim::Character,
                                       false};
// Marks cut-off text with an ellipsis, where kCentredLine simply stops at a character.
inline constexpr TextFormat kButtonText{TextAlign::Centre, TextAlign::Centre,
                                        TextTrim::EllipsisCharacter, true};
inline constexpr TextFormat kLeftLine{TextAlign::Near, TextAlign::Centre,
                                      TextTrim::EllipsisCharacter, true};
inline constexpr TextFormat kRightLine{TextAlign::Far, TextAlign::Centre, TextTrim::Character,
                                       true};
inline constexpr TextFormat kNote{TextAlign::Near, TextAlign::Near, TextTrim::EllipsisWord, false};
inline constexpr TextFormat kRight{TextAlign::Far, TextAlign::Near, TextTrim::Character, false};
// A text "at a point": zero-size rectangle, starting there.
inline constexpr TextFormat kAtPoint{};

} // namespace vantor::editor::theme
