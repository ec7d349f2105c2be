#pragma once
// Whether a path names anything at all (file, folder, device), without opening it.

#include <string>

namespace vantor::platform {

bool pathExists(const std::string& path);

} // namespace vantor::platform
