#pragma once
// UTF-8 inside the product, UTF-16 at the Windows boundary: every path and text handed to a
// Win32 call is converted here (MultiByteToWideChar / WideCharToMultiByte), and nowhere else.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor::platform::windows {

// UTF-8 to UTF-16 into a fixed buffer (terminated); false when the text is not valid UTF-8 or
// does not fit, leaving `out` empty. Allocates nothing: usable on a thread that just faulted.
bool widenInto(const char* utf8, wchar_t* out, std::size_t capacity) noexcept;
// UTF-16 to UTF-8 into a fixed buffer (terminated); false when it does not fit.
bool narrowInto(const wchar_t* wide, char* out, std::size_t capacity) noexcept;

// The same, allocating; empty for text that cannot be converted.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);
// Text to be shown: malformed UTF-8 (an 8-bit name from a host, say) becomes U+FFFD instead of
// nothing.
std::wstring widenForDisplay(std::string_view utf8);

} // namespace vantor::platform::windows
