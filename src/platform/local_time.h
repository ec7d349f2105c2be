#pragma once
// Wall-clock time in the user's time zone, for human-readable log stamps.

#include <cstddef>

namespace vantor::platform {

// Writes the current local time through the strftime `format` into `buffer` (terminated) and
// returns the number of characters written; 0 when the time is unknown or does not fit.
std::size_t formatLocalTimeNow(char* buffer, std::size_t size, const char* format) noexcept;

} // namespace vantor::platform
