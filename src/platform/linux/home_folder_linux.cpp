#include "platform/home_folder.h"

#include <cstdlib>

namespace vantor::platform {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        return {};
    }
    std::string folder(home);
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace vantor::platform
