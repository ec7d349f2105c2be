#include "platform/wall_clock.h"

#include <ctime>

namespace vantor::platform {

int64_t unixSecondsNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::string formatLocalTime(int64_t seconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // The reentrant form: a host may be formatting times on other threads.
    if (::localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace vantor::platform
