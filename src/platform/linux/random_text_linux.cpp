#include "platform/random_text.h"

#include <cerrno>
#include <sys/random.h>

namespace vantor::platform {

bool fillRandomBytes(unsigned char* buffer, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t got = ::getrandom(buffer, size, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        buffer += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace vantor::platform
