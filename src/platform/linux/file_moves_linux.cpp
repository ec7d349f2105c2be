#include "platform/file_moves.h"

#include <cstdio>
#include <unistd.h>

namespace vantor::platform {

bool renameFile(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

} // namespace vantor::platform
