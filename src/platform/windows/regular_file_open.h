#pragma once
// The one guarded open behind every read of the product's small files (file_io.h,
// file_tail.h): only of a file on a disk, never of a pipe, a device or a folder.

#include "platform/file_io.h"

#include <string>
#include <windows.h>

namespace vantor::platform {

// A handle open for reading on the disk file at `path` (close it), or INVALID_HANDLE_VALUE.
// Opening does not wait (a named pipe without a free instance fails at once); the type is then
// checked on the opened handle itself, before any read could wait on a pipe. With
// LinkRule::Refuse a symbolic link or junction at `path` is opened as itself
// (FILE_FLAG_OPEN_REPARSE_POINT) and refused.
HANDLE openRegularFileForReading(const std::string& path, LinkRule links);

} // namespace vantor::platform
