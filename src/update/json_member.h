#pragma once
// The manifest's byte scanner: finds one member of one JSON object, on that object's level
// only, without a JSON library. Whitespace is space, tab, CR and LF. Member names are compared
// byte for byte and escapes in them are not honoured; string values come back exactly as they
// stand between their quotes (escapes not decoded).

#include <string_view>

namespace vantor::update {

enum class JsonKind {
    Object, // the value with both braces, "{...}"
    String, // the bytes between the value's quotes
    Raw,    // the value from its first to its last non-whitespace byte (numbers)
};

// The first member called `name` of the object that `objectText` holds, as `kind`. Empty when
// the text is no object, the member is missing, the object is cut short, or the first member of
// that name does not fit the kind. The answer points into `objectText`.
std::string_view findJsonMember(std::string_view objectText, std::string_view name, JsonKind kind);

} // namespace vantor::update
