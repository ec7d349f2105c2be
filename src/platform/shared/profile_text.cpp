// The profile-string rules on a text already read, the same on every system (the Windows form
// of readProfileString leaves them to the system's own function).
#include "platform/profile_text.h"

#include <optional>

namespace vantor::platform {

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<std::string_view> findValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        text.remove_prefix(kUtf8Mark.size());
    }
    const std::string_view wantedSection = trimmed(section);
    const std::string_view wantedKey = trimmed(key);
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == '[') {
            if (inSection) {
                return std::nullopt; // only the first section of that name counts
            }
            const std::size_t close = line.find(']');
            const std::string_view name =
                trimmed(line.substr(1, close == std::string_view::npos ? line.size() : close - 1));
            inSection = sameName(name, wantedSection);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            sameName(trimmed(line.substr(0, equals)), wantedKey)) {
            return withoutQuotes(trimmed(line.substr(equals + 1)));
        }
    }
    return std::nullopt;
}

std::string fitted(std::string_view value, std::size_t capacity) {
    const std::size_t room = capacity == 0 ? 0 : capacity - 1;
    return std::string(value.substr(0, room));
}

} // namespace

std::string profileStringFromText(std::string_view text, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t capacity) {
    const std::optional<std::string_view> value = findValue(text, section, key);
    return fitted(value ? *value : fallback, capacity);
}

} // namespace vantor::platform
