#pragma once
// The one guarded open behind every read of the product's small files (file_io.h,
// file_tail.h): without blocking, and only of a regular file.

#include "platform/file_io.h"

#include <string>

namespace vantor::platform {

// A descriptor open for reading on the regular file at `path` (close it), or -1. O_NONBLOCK
// makes open() return at once on a FIFO without a writer; the type is then checked on the opened
// descriptor itself (no gap for a swap between a check and the open), and the flag is cleared
// again so that reads of the file behave as usual. With LinkRule::Refuse a link at `path` is not
// followed (O_NOFOLLOW).
int openRegularFileForReading(const std::string& path, LinkRule links);

} // namespace vantor::platform
