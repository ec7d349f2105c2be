#pragma once
// The end of a file that only ever grows (the fault log), read without loading the rest.

#include <cstddef>
#include <optional>
#include <string>

namespace vantor::platform {

// The last min(size, maxBytes) bytes of the file as they are; nothing when it cannot be opened
// or read, or is no regular file or a link (the fault log is the product's own file), guarded as
// readRegularFile (file_io.h) is. An empty file gives an empty text.
std::optional<std::string> readFileTail(const std::string& path, std::size_t maxBytes);

} // namespace vantor::platform
