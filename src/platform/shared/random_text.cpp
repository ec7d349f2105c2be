// randomHexText's formatting, the same on every system; the bytes are the system's
// (random_text_<system>.cpp).
#include "platform/random_text.h"

#include <vector>

namespace vantor::platform {

std::string randomHexText(std::size_t byteCount) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::vector<unsigned char> bytes(byteCount);
    if (!fillRandomBytes(bytes.data(), bytes.size())) {
        return {};
    }
    std::string text;
    text.reserve(2 * byteCount);
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace vantor::platform
