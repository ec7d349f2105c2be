#include "host_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::host {

FileCheck checkReadableFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileCheck::kMissing : FileCheck::kUnreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return FileCheck::kNotAFile;
    }
    return ::access(path.c_str(), R_OK) == 0 ? FileCheck::kReadable : FileCheck::kUnreadable;
}

std::string lastSystemError() {
    return std::strerror(errno);
}

std::vector<std::string> bundledPluginFolders() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    const std::string folder = path.substr(0, slash);
    return {folder, folder + "/../lib/vst"};
}

std::vector<std::string> installedPluginFolders() {
    std::vector<std::string> folders;
    // Only an absolute $HOME: a relative one would make the search depend on the current folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folders.push_back(std::string(home) + "/.vst");
    }
    folders.emplace_back("/usr/local/lib/vst");
    folders.emplace_back("/usr/lib/vst");
    return folders;
}

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::vector<std::string> commandArguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int standardErrorColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

} // namespace vantor::host
