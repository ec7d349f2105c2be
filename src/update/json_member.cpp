#include "update/json_member.h"

#include <cstddef>

namespace vantor::update {

namespace {

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isJsonSpace(text[at])) {
        ++at;
    }
    return at;
}

// Where the value starting at `start` ends: the index of the "," or "}" after it on this level,
// or npos when the text ends first or the brackets close more than they opened.
std::size_t valueEnd(std::string_view text, std::size_t start) {
    bool inString = false;
    // Unsigned and as wide as the text's length: no text is long enough to overflow it.
    std::size_t depth = 0;
    for (std::size_t at = start; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (depth == 0 && (c == ',' || c == '}')) {
            return at;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                return std::string_view::npos;
            }
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string_view valueAs(std::string_view text, std::size_t first, std::size_t end, JsonKind kind) {
    std::size_t last = end - 1;
    while (last > first && isJsonSpace(text[last])) {
        --last;
    }
    switch (kind) {
    case JsonKind::String:
        if (text[first] == '"' && text[last] == '"' && last > first) {
            return text.substr(first + 1, last - first - 1);
        }
        return {};
    case JsonKind::Object:
        if (text[first] == '{' && text[last] == '}') {
            return text.substr(first, last - first + 1);
        }
        return {};
    case JsonKind::Raw:
        return text.substr(first, last - first + 1);
    }
    return {};
}

} // namespace

std::string_view findJsonMember(std::string_view objectText, std::string_view name, JsonKind kind) {
    std::size_t at = skipSpace(objectText, 0);
    if (at >= objectText.size() || objectText[at] != '{') {
        return {};
    }
    ++at;
    for (;;) {
        at = skipSpace(objectText, at);
        if (at >= objectText.size() || objectText[at] != '"') {
            return {};
        }
        const std::size_t nameStart = at + 1;
        const std::size_t nameEnd = objectText.find('"', nameStart);
        if (nameEnd == std::string_view::npos) {
            return {};
        }
        const bool wanted = objectText.substr(nameStart, nameEnd - nameStart) == name;
        at = skipSpace(objectText, nameEnd + 1);
        if (at >= objectText.size() || objectText[at] != ':') {
            return {};
        }
        const std::size_t first = skipSpace(objectText, at + 1);
        if (first >= objectText.size()) {
            return {};
        }
        const std::size_t end = valueEnd(objectText, first);
        if (end == std::string_view::npos || end == first) {
            return {};
        }
        if (wanted) {
            return valueAs(objectText, first, end, kind);
        }
        if (objectText[end] != ',') {
            return {}; // the object ended without the member
        }
        at = end + 1;
    }
}

} // namespace vantor::update
