#pragma once
// The editor's visual vocabulary: the product's palette and fonts (dialogs/house_style.h), the
// band colours and the text layouts. Every colour is 32-bit ARGB with alpha in the top byte; font
// sizes are pixel heights in editor units.

#include "dialogs/house_style.h"
#include "platform/canvas.h"

namespace vantor::editor::theme {

using namespace vantor::style;

// Indexed by band from 0 to 3, like kBandColours below, with no bounds check. The spectrum columns
// replace the alpha given here through withAlpha, so editing that byte does not change them.
inline constexpr Argb kBandTints[4] = {0x20C61630, 0x22EE243E, 0x1EFF7044, 0x1CF8AEB6};
inline constexpr Argb kBandColours[4] = {0xF0D6223E, 0xF0FA3A56, 0xF0FF8048, 0xF0FABCC4};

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
