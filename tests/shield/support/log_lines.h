#pragma once
// The lines of a fault log that start with a prefix, with the prefix removed.

#include <string>
#include <vector>

namespace vantor::testing {

inline std::vector<std::string> lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return found;
}

} // namespace vantor::testing
