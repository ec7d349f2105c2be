/*
 * Maps each byte on its own to at most two characters, so no state is carried from one byte to the
 * next.
 */
#include "diagnostics/json_escape.h"

namespace vantor::diagnostics {

std::string jsonEscape(std::string_view bytes) {
    std::string escaped;
    // Leaves room for one doubled byte in eight; more than that only costs a reallocation.
    escaped.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; this copy holds them as 128 to
        // 255.
        const auto code = static_cast<unsigned char>(byte);
        switch (byte) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "  ";
            break;
        default:
            if (code >= 0x20 && code <= 0x7E) {
                escaped += byte;
            }
            break; // carriage returns, other control bytes and bytes above 0x7E are dropped
        }
    }
    return escaped;
}

} // namespace vantor::diagnostics
