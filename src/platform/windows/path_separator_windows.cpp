#include "platform/shared/path_separator.h"

namespace vantor::platform {

char pathSeparator() noexcept {
    return '\\';
}

// The system's calls take either, and paths from the environment or a host may hold both.
bool isPathSeparator(char c) noexcept {
    return c == '\\' || c == '/';
}

} // namespace vantor::platform
