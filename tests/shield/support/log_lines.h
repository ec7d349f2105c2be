#pragma once
// The lines of a fault log that start with a prefix, with the prefix removed. Lines end the way
// the system's log writes them, so a record written with the wrong line end is not split.

#include "log_record_form.h"

#include <string>
#include <vector>

namespace vantor::test {

inline std::vector<std::string> lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kLogLineEnd, start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.starts_with(prefix)) {
            found.push_back(line.substr(prefix.size()));
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + kLogLineEnd.size();
    }
    return found;
}

} // namespace vantor::test
