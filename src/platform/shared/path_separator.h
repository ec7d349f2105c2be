#pragma once
// The separator between path parts on the system the product is built for. The path helpers
// that are the same everywhere but for the separator (user_folders.cpp, started_programs.cpp)
// ask here, and the build picks the system's definition. Linux: '/'. Windows: '\' is written,
// and '\' and '/' both separate.
//
// Neither allocates nor locks: the fault path builds its paths with them.

namespace vantor::platform {

// What is written between two path parts.
char pathSeparator() noexcept;
// Whether `c` separates two path parts.
bool isPathSeparator(char c) noexcept;

} // namespace vantor::platform
