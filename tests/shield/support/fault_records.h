#pragma once
// How many fault records a log holds.

#include <cstddef>
#include <string>

namespace vantor::testing {

inline std::size_t countRecords(const std::string& log) {
    std::size_t count = 0;
    for (std::size_t at = log.find("[VANTOR HOST SHIELD ACTIVE]"); at != std::string::npos;
         at = log.find("[VANTOR HOST SHIELD ACTIVE]", at + 1)) {
        ++count;
    }
    return count;
}

} // namespace vantor::testing
