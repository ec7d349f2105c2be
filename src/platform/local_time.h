#pragma once
// Wall-clock time in the user's time zone, for human-readable log stamps.

#include <cstddef>

namespace vantor::platform {

// Loads the time zone now, so that formatLocalTimeNow() allocates nothing later: the C library
// reads the zone file (and allocates for it) on its first conversion. Called when the fault
// handlers go in, long before a fault needs a time stamp.
void prepareLocalTime() noexcept;

// Writes the current local time through the strftime `format` into `buffer` (terminated) and
// returns the number of characters written; 0 when the time is unknown or does not fit.
// Allocation-free once prepareLocalTime() has run. The conversion still takes the C library's
// time-zone lock for a moment: a thread that faulted inside the library's own time-zone code,
// holding that lock, would wait here for good.
std::size_t formatLocalTimeNow(char* buffer, std::size_t size, const char* format) noexcept;

} // namespace vantor::platform
