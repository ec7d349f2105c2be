#pragma once
// Questions about what a path names, without opening it.

#include <string>

namespace vantor::platform {

bool folderExists(const std::string& path);

// A regular file that the current user may run.
bool isExecutableFile(const std::string& path);

} // namespace vantor::platform
