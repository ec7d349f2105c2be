#pragma once
// Turns raw bytes (a fault-log tail) into the inside of a JSON string. Lossy on purpose: the
// receiver wants readable ASCII, so carriage returns and every byte outside printable ASCII
// vanish, and tabs become two spaces. Quotes, backslashes and line feeds are escaped.

#include <string>
#include <string_view>

namespace vantor::diagnostics {

std::string jsonEscape(std::string_view bytes);

} // namespace vantor::diagnostics
