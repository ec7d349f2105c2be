#pragma once
// The system's part of FileReplacement (file_io.h). The order of the steps and their
// bookkeeping (temporary names, error texts, removing the temporary file on failure) are the
// same on every system and live once, in shared/file_io.cpp; file_io_<system>.cpp supplies
// these calls.

#include "platform/file_io.h"

#include <cstdint>
#include <string>

namespace vantor::platform {

enum class NewFileOutcome : uint8_t { Created, NameTaken, Failed };

// Creates `path` as a new, empty file with `access`; a file of that name already there is
// NameTaken. Anything but Created sets `error` to the reason.
NewFileOutcome createNewFile(const std::string& path, FileAccess access, std::string& error);

// Flushes the written file `temporary` to the disk and renames it over `destination`, so that
// the new content is in place for good when this returns true. On false `error` says why and
// `temporary` is left for the caller to remove.
bool moveIntoPlace(const std::string& temporary, const std::string& destination,
                   std::string& error);

// Removes a temporary file; best effort, as nothing could be done about a failure.
void removeTemporaryFile(const std::string& path);

} // namespace vantor::platform
