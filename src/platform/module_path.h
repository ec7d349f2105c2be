#pragma once
// Where the running code lives: the module file that holds a given address, and the program
// that the process runs (the host).

#include <string>

namespace vantor::platform {

// Absolute path of the loaded module (shared object or program) that contains `address`, with
// symbolic links resolved; empty when it cannot be found. Does not change the module's
// reference count. Linux: dladdr.
std::string modulePathContaining(const void* address);

// Absolute path of the process's executable; empty when it cannot be read.
// Linux: /proc/self/exe.
std::string processExecutablePath();

} // namespace vantor::platform
