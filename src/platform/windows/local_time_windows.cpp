#include "platform/local_time.h"

#include <ctime>
#include <windows.h>

namespace vantor::platform {

// GetLocalTime converts in the kernel's own time-zone data: nothing to load beforehand.
void prepareLocalTime() noexcept {}

// Allocation-free and lock-free: the system's local time, formatted by the C runtime's strftime
// from the broken-down fields (no time-zone lookup of the C runtime's own).
std::size_t formatLocalTimeNow(char* buffer, std::size_t size, const char* format) noexcept {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::tm local{};
    local.tm_year = now.wYear - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay;
    local.tm_hour = now.wHour;
    local.tm_min = now.wMinute;
    local.tm_sec = now.wSecond;
    local.tm_wday = now.wDayOfWeek;
    local.tm_isdst = -1;
    return std::strftime(buffer, size, format, &local);
}

} // namespace vantor::platform
