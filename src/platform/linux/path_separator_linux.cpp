#include "platform/shared/path_separator.h"

namespace vantor::platform {

char pathSeparator() noexcept {
    return '/';
}

bool isPathSeparator(char c) noexcept {
    return c == '/';
}

} // namespace vantor::platform
