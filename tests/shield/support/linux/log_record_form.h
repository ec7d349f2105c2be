#pragma once
// What a fault record holds that differs per system, in its Linux form: lines end in a line
// feed, and the thread is named by the kernel's id of it.

#include <string_view>
#include <unistd.h>

namespace vantor::test {

inline constexpr std::string_view kLogLineEnd = "\n";

inline unsigned long thisThreadId() {
    return static_cast<unsigned long>(::gettid());
}

} // namespace vantor::test
