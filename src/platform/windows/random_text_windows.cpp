#include "platform/random_text.h"

#include <windows.h>
// After windows.h, whose types it builds on.
#include <ntsecapi.h>

namespace vantor::platform {

// RtlGenRandom (advapi32, which the product links already): the system's generator, as the C
// runtime's rand_s uses it.
bool fillRandomBytes(unsigned char* buffer, std::size_t size) noexcept {
    constexpr std::size_t kLargestPiece = 0x7FFFFFFF;
    while (size > 0) {
        const std::size_t piece = size > kLargestPiece ? kLargestPiece : size;
        if (::RtlGenRandom(buffer, static_cast<ULONG>(piece)) == FALSE) {
            return false;
        }
        buffer += piece;
        size -= piece;
    }
    return true;
}

} // namespace vantor::platform
