#pragma once
// Calendar time: whole seconds since 1970-01-01 UTC, and their local-time text. One reading can
// be formatted several ways, so that texts made from it always agree.

#include <cstdint>
#include <string>

namespace vantor::platform {

int64_t unixSecondsNow();

// `seconds` in the user's time zone through the strftime `format`; empty when the time cannot be
// converted or the text would exceed 255 characters.
std::string formatLocalTime(int64_t seconds, const char* format);

} // namespace vantor::platform
