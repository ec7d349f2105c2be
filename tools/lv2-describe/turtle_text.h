#pragma once
// Turtle literals and the prefixes every file of the bundle uses.

#include <string>
#include <string_view>

namespace vantor::lv2::describe {

// The @prefix lines of the namespaces the bundle's files use.
std::string turtlePrefixes();

// A quoted string literal, with quotes, backslashes and control characters escaped.
std::string turtleString(std::string_view text);

// The shortest decimal text that reads back as exactly `value`, so a host that reads a default,
// a range end or a preset value gets the very float the tables hold. Always a decimal or double
// literal, never an integer one ("140.0", "0.6", "1e-05").
std::string turtleNumber(float value);

} // namespace vantor::lv2::describe
