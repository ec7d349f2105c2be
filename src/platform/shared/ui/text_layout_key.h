#pragma once
// What shapes a laid-out text: the text, its font, its format and its box. Both drawing backends
// keep finished layouts between frames keyed by a hash of these, with a copy beside each layout
// to tell a hit from a hash collision; a hit must cost no more than a hash and a compare.

#include "platform/canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::platform {

// The family named by a font, empty for none.
inline std::string_view familyOf(const FontSpec& font) {
    return font.family != nullptr ? std::string_view(font.family) : std::string_view();
}

// The format's fields packed into one byte.
uint8_t textFormatBits(const TextFormat& format);

uint64_t textLayoutKey(std::string_view text, const FontSpec& font, const TextFormat& format,
                       float boxWidth, float boxHeight);

struct TextLayoutSource {
    std::string text;
    std::string family;
    float size = 0;
    bool bold = false;
    bool monospace = false;
    TextFormat format;
    float boxWidth = 0;
    float boxHeight = 0;

    void assign(std::string_view newText, const FontSpec& font, const TextFormat& newFormat,
                float width, float height);
    bool matches(std::string_view otherText, const FontSpec& font, const TextFormat& otherFormat,
                 float width, float height) const;
};

// Where a run of `length` starts when aligned in [start, start + extent], or on the point
// `start` when the extent is unlimited (zero).
inline float alignedStart(TextAlign align, float start, float extent, float length) {
    const float room = extent > 0 ? extent : 0.0f;
    switch (align) {
    case TextAlign::Centre:
        return start + (room - length) * 0.5f;
    case TextAlign::Far:
        return start + room - length;
    case TextAlign::Near:
        break;
    }
    return start;
}

} // namespace vantor::platform
