#include "platform/file_io.h"
#include "platform/linux/regular_file_open.h"
#include "platform/shared/file_replacement_steps.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kSharedFileMode = 0644;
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

NewFileOutcome createNewFile(const std::string& path, FileAccess access, std::string& error) {
    const mode_t mode = access == FileAccess::Private ? kPrivateFileMode : kSharedFileMode;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        ::close(fd);
        return NewFileOutcome::Created;
    }
    const bool taken = errno == EEXIST;
    error = systemError();
    return taken ? NewFileOutcome::NameTaken : NewFileOutcome::Failed;
}

bool moveIntoPlace(const std::string& temporary, const std::string& destination,
                   std::string& error) {
    if (!syncFile(temporary) || ::rename(temporary.c_str(), destination.c_str()) != 0) {
        error = systemError();
        return false;
    }
    syncFolder(parentFolder(destination));
    return true;
}

void removeTemporaryFile(const std::string& path) {
    ::unlink(path.c_str());
}

bool appendToFileAt(const char* path, std::string_view bytes) noexcept {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kPrivateFileMode);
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

std::optional<std::string> readRegularFile(const std::string& path, const RegularFileRule& rule) {
    const int fd = openRegularFileForReading(path, rule.links);
    if (fd < 0) {
        return std::nullopt;
    }
    // One byte past the cap tells an over-cap file from one of exactly the cap.
    const std::size_t wanted = rule.maxBytes + (rule.overCap == OverCapRule::Refuse ? 1 : 0);
    std::string content;
    char chunk[kReadChunk];
    bool failed = false;
    while (content.size() < wanted) {
        const std::size_t room = wanted - content.size();
        const ssize_t got = ::read(fd, chunk, room < sizeof chunk ? room : sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed || content.size() > rule.maxBytes) {
        return std::nullopt;
    }
    return content;
}

} // namespace vantor::platform
