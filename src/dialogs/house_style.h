#pragma once
// The product's look shared by every window it draws: the editor, its dialogs and the update
// panel. The font families and the editor's palette live here, one layer below all of them, so
// that a dialog takes the editor's colours without linking the editor. Colours are 32-bit ARGB
// with alpha in the top byte; font sizes are pixel heights in drawing units.

#include "platform/canvas.h"

#include <cstdint>

namespace vantor::style {

using platform::Argb;

inline constexpr const char* kUiFamily = "Segoe UI";
inline constexpr const char* kMonoFamily = "Consolas";

constexpr platform::FontSpec uiFont(float size, bool bold = false) {
    return {kUiFamily, size, bold, false};
}
constexpr platform::FontSpec monoFont(float size, bool bold = false) {
    return {kMonoFamily, size, bold, true};
}

// The editor's palette.
inline constexpr Argb kTextPrimary = 0xFFF2F0F4;
inline constexpr Argb kTextSecondary = 0xFFBCB6C2;
inline constexpr Argb kTextMuted = 0xFF807A88;
inline constexpr Argb kTextOnRed = 0xFFFFE0E4;
inline constexpr Argb kLightOrange = 0xFFFFB076;
inline constexpr Argb kSalmon = 0xFFFF546A;
inline constexpr Argb kRedAccent = 0xFFEE243E;
inline constexpr Argb kOrangeAccent = 0xFFFF7E46;
inline constexpr Argb kCrimson = 0xFFC61230;
inline constexpr Argb kAmber = 0xFFF6DAA2;
inline constexpr Argb kWellFill = 0xFF0A090D;
inline constexpr Argb kWellOutline = 0xAF702230;
inline constexpr Argb kMeterBackground = 0xFF161218;

// The same colour with another alpha.
constexpr Argb withAlpha(Argb colour, uint32_t alpha) {
    return (colour & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24);
}

} // namespace vantor::style
