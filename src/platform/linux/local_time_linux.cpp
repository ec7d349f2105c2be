#include "platform/local_time.h"

#include <ctime>

namespace vantor::platform {

std::size_t formatLocalTimeNow(char* buffer, std::size_t size, const char* format) noexcept {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form: a host may be formatting times on other threads.
    if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return std::strftime(buffer, size, format, &local);
}

} // namespace vantor::platform
