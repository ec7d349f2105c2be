#pragma once
// Unpredictable bytes from the operating system's own generator, for names that another local
// user must not be able to guess in advance (a download's temporary file). Any thread; never
// the audio path (it may block for a moment until the system's generator is ready at boot).

#include <cstddef>
#include <string>

namespace vantor::platform {

// Fills `buffer` whole; false when the system could not.
bool fillRandomBytes(unsigned char* buffer, std::size_t size) noexcept;

// `byteCount` random bytes as lower-case hex digits; empty when the system could not make them.
std::string randomHexText(std::size_t byteCount);

} // namespace vantor::platform
