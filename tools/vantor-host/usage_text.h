#pragma once
// The text of `vantor-host --help`.

#include <string>

namespace vantor::host {

std::string usageText();

} // namespace vantor::host
