#include "platform/random_text.h"

#include <windows.h>

#include <bcrypt.h>

namespace vantor::platform {

bool fillRandomBytes(unsigned char* buffer, std::size_t size) noexcept {
    while (size > 0) {
        const ULONG piece = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(
                ::BCryptGenRandom(nullptr, buffer, piece, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            return false;
        }
        buffer += piece;
        size -= piece;
    }
    return true;
}

} // namespace vantor::platform
