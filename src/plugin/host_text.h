#pragma once
// Text handed to the host: 8-bit, cut at the host's buffer size, always terminated.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

// Copies at most limit - 1 bytes of text and a terminating zero into dest.
void copyHostText(char* dest, std::string_view text, std::size_t limit);

// Host text is 8-bit ASCII: every character above 127 becomes one space.
std::string toHostCharacters(std::string_view utf8);

} // namespace vantor
