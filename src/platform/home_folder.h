#pragma once
// The user's home folder, for showing paths below it in the short "~/" form.

#include <string>

namespace vantor::platform {

// Absolute path of the home folder without a trailing slash; empty when the environment names
// none.
std::string homeFolder();

} // namespace vantor::platform
