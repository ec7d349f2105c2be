#include "plugin/host_text.h"

#include <cstring>

namespace vantor {

void copyHostText(char* dest, std::string_view text, std::size_t limit) {
    if (dest == nullptr || limit == 0) {
        return;
    }
    const std::size_t count = text.size() < limit - 1 ? text.size() : limit - 1;
    std::memcpy(dest, text.data(), count);
    dest[count] = '\0';
}

std::string toHostCharacters(std::string_view utf8) {
    constexpr unsigned char kAsciiEnd = 0x80;
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuationBits = 0x80;
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < kAsciiEnd) {
            out += ch;
        } else if ((byte & kContinuationMask) != kContinuationBits) {
            out += ' '; // the lead byte of a character stands for the whole character
        }
    }
    return out;
}

} // namespace vantor
