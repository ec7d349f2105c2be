#pragma once
// Moving and removing single files: putting a checked download in place of an older one.

#include <string>

namespace vantor::platform {

// Renames `from` over `to` in one step (same file system); false when that failed.
bool renameFile(const std::string& from, const std::string& to);

// Removes a file; false when it was not there or could not be removed.
bool removeFile(const std::string& path);

} // namespace vantor::platform
