#include "platform/wall_clock.h"

#include <ctime>

namespace vantor::platform {

int64_t unixSecondsNow() {
    return static_cast<int64_t>(_time64(nullptr));
}

std::string formatLocalTime(int64_t seconds, const char* format) {
    const __time64_t time = static_cast<__time64_t>(seconds);
    std::tm local{};
    // The reentrant form: a host may be formatting times on other threads.
    if (_localtime64_s(&local, &time) != 0) {
        return {};
    }
    char text[256];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace vantor::platform
