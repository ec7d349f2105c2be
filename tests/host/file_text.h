#pragma once
// Whole-file reads and writes for the tests.

#include <string>

namespace vantor::host::test {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace vantor::host::test
