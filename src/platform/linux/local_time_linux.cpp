#include "platform/local_time.h"

#include <ctime>

namespace vantor::platform {

void prepareLocalTime() noexcept {
    // tzset alone is not enough: the rule strings of the zone file's footer (the rule for dates
    // after its last transition) are parsed and kept by the first conversion of such a date.
    ::tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
}

std::size_t formatLocalTimeNow(char* buffer, std::size_t size, const char* format) noexcept {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form: a host may be formatting times on other threads. Once the zone is
    // loaded it neither reloads it nor allocates.
    if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return std::strftime(buffer, size, format, &local);
}

} // namespace vantor::platform
