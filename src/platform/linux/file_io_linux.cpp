#include "platform/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr std::size_t kReadChunk = 4096;

// Writes everything, continuing after partial writes and interruptions.
bool writeAll(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The rename itself lives in the folder's entry list; flushing the folder makes it survive a
// power cut. Best effort: some file systems refuse to sync a folder.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Two processes or threads saving the same file at once never share a temporary name, and
// neither does one thread holding two replacements of it.
constexpr int kTemporaryNameAttempts = 100;

std::string temporaryNameFor(const std::string& path, int attempt) {
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(::gettid()) + "-" +
           std::to_string(attempt) + ".tmp";
}

std::string systemError() {
    return std::strerror(errno);
}

// Flushes a file written by someone else (through its name) to the disk.
bool syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

bool appendToFile(const std::string& path, std::string_view bytes) {
    return appendToFileAt(path.c_str(), bytes);
}

bool appendToFileAt(const char* path, std::string_view bytes) noexcept {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        return false;
    }
    writeAll(fd, bytes);
    ::close(fd);
    return true;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement replacement;
    if (!replacement.create(path)) {
        return false;
    }
    const int fd = ::open(replacement.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written && replacement.commit();
}

bool replaceTextFile(const std::string& path, std::string_view text) {
    // A line feed is the line end here.
    return replaceFile(path, text);
}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::create(const std::string& destination) {
    discard();
    lastError.clear();
    if (destination.empty()) {
        lastError = "no file name";
        return false;
    }
    destinationPath = destination;
    // Beside the destination, so that the rename stays on one file system.
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string candidate = temporaryNameFor(destination, attempt);
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        if (fd >= 0) {
            ::close(fd);
            temporaryPath = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    lastError = systemError();
    return false;
}

bool FileReplacement::commit() {
    if (temporaryPath.empty()) {
        lastError = "nothing to commit";
        return false;
    }
    if (!syncFile(temporaryPath) || ::rename(temporaryPath.c_str(), destinationPath.c_str()) != 0) {
        lastError = systemError();
        discard();
        return false;
    }
    temporaryPath.clear();
    syncFolder(parentFolder(destinationPath));
    return true;
}

void FileReplacement::discard() {
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        temporaryPath.clear();
    }
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

std::optional<uint64_t> regularFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(info.st_size);
}

} // namespace vantor::platform
