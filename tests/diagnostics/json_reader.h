#pragma once
// A small strict JSON reader for checking what the reporter writes: it accepts exactly the
// grammar of RFC 8259 (no trailing commas, no control bytes inside strings, only the standard
// escapes) and keeps objects' members in their written order.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::test {

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text; // a string's decoded value (UTF-8)
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The first member of that name; null when absent.
    const JsonValue* member(std::string_view name) const;
    std::vector<std::string> memberNames() const;
};

// The value of the whole text; nothing when it is not exactly one valid JSON value (blanks
// around it allowed).
std::optional<JsonValue> parseJson(std::string_view text);

} // namespace vantor::test
