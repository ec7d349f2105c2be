// Text layout keys, the same on every system.
#include "platform/shared/ui/text_layout_key.h"

namespace vantor::platform {

namespace {

uint64_t mixBytes(uint64_t hash, const void* data, size_t length) {
    // FNV-1a: short keys, no allocation, good enough spread for a few hundred entries.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    }
    return hash;
}

template <typename T> uint64_t mixValue(uint64_t hash, T value) {
    return mixBytes(hash, &value, sizeof value);
}

} // namespace

uint8_t textFormatBits(const TextFormat& format) {
    return static_cast<uint8_t>(
        static_cast<unsigned>(format.horizontal) | static_cast<unsigned>(format.vertical) << 2 |
        static_cast<unsigned>(format.trim) << 4 | static_cast<unsigned>(format.noWrap) << 6);
}

uint64_t textLayoutKey(std::string_view text, const FontSpec& font, const TextFormat& format,
                       float boxWidth, float boxHeight) {
    uint64_t hash = 0xCBF29CE484222325ull;
    hash = mixBytes(hash, text.data(), text.size());
    hash = mixValue(hash, text.size());
    const std::string_view family = familyOf(font);
    hash = mixBytes(hash, family.data(), family.size());
    hash = mixValue(hash, font.size);
    hash = mixValue(hash, static_cast<uint8_t>(font.bold | font.monospace << 1));
    hash = mixValue(hash, textFormatBits(format));
    hash = mixValue(hash, boxWidth);
    return mixValue(hash, boxHeight);
}

void TextLayoutSource::assign(std::string_view newText, const FontSpec& font,
                              const TextFormat& newFormat, float width, float height) {
    text.assign(newText);
    family.assign(familyOf(font));
    size = font.size;
    bold = font.bold;
    monospace = font.monospace;
    format = newFormat;
    boxWidth = width;
    boxHeight = height;
}

bool TextLayoutSource::matches(std::string_view otherText, const FontSpec& font,
                               const TextFormat& otherFormat, float width, float height) const {
    return size == font.size && bold == font.bold && monospace == font.monospace &&
           textFormatBits(format) == textFormatBits(otherFormat) && boxWidth == width &&
           boxHeight == height && text == otherText && family == familyOf(font);
}

} // namespace vantor::platform
