#include "host_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::host {

namespace {

constexpr int kMaxTemporaryAttempts = 100;
constexpr mode_t kNewFileMode = 0666; // narrowed by the user's umask

} // namespace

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

std::string executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) : std::string{};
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

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::create(const std::string& path) {
    discard();
    finalPath = path;
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Same folder as the final file, so that the rename stays on one file system.
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        std::string candidate = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                                std::to_string(attempt) + ".part";
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (descriptor >= 0) {
            ::close(descriptor);
            temporaryPath = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    lastError = lastSystemError();
    return false;
}

bool ReplacementFile::commit() {
    if (temporaryPath.empty()) {
        lastError = "nothing to commit";
        return false;
    }
    if (::rename(temporaryPath.c_str(), finalPath.c_str()) != 0) {
        lastError = lastSystemError();
        return false;
    }
    temporaryPath.clear();
    return true;
}

void ReplacementFile::discard() {
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        temporaryPath.clear();
    }
}

} // namespace vantor::host
