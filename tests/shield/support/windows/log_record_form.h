#pragma once
// What a fault record holds that differs per system, in its Windows form: the log is appended
// through a text-mode write, so every line ends in CR LF; the thread is named by its Win32 id.

#include <string_view>
#include <windows.h>

namespace vantor::test {

inline constexpr std::string_view kLogLineEnd = "\r\n";

inline unsigned long thisThreadId() {
    return static_cast<unsigned long>(::GetCurrentThreadId());
}

} // namespace vantor::test
