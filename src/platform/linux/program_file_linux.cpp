#include "platform/program_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

namespace {

constexpr const char* kOwnDescriptorFolder = "/proc/self/fd/";
constexpr const char* kCopyName = "VantorUpdater";
// Linux 6.3 and later refuse to run a memory file made without this flag when the system asks
// for that (vm.memfd_noexec = 1); earlier kernels do not know it and refuse the flag instead.
constexpr unsigned int kMemoryFileExecutable = 0x0010U;
constexpr int kSeals = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL;

bool ownedByUserOrAdministrator(const struct stat& info) {
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

bool isTrustedFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && ownedByUserOrAdministrator(info) &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder that really holds the opened file (links resolved), as the kernel names it.
std::string folderOfOpenFile(int fd) {
    const std::string link = kOwnDescriptorFolder + std::to_string(fd);
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return {};
    }
    target.resize(static_cast<std::size_t>(length));
    const std::size_t separator = target.rfind('/');
    if (separator == std::string::npos || target[0] != '/') {
        return {};
    }
    return separator == 0 ? std::string("/") : target.substr(0, separator);
}

// Others who may write a folder may put another file under the file's name, unless the sticky
// bit keeps them to their own files and the folder itself is ours or the administrator's.
bool isTrustedFolder(const std::string& folder) {
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & S_IWOTH) == 0) {
        return true;
    }
    return (info.st_mode & S_ISVTX) != 0 && ownedByUserOrAdministrator(info);
}

int newMemoryFile() {
    const int fd =
        ::memfd_create(kCopyName, MFD_CLOEXEC | MFD_ALLOW_SEALING | kMemoryFileExecutable);
    if (fd >= 0 || errno != EINVAL) {
        return fd;
    }
    return ::memfd_create(kCopyName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// Hands each piece of the file's content, from its first byte, to `take` (false stops).
template <typename Take> bool readPieces(int fd, Take take) {
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        if (!take(chunk, static_cast<std::size_t>(got))) {
            return false;
        }
        offset += got;
    }
}

// Copies the source's bytes, at most `maxBytes` of them.
bool copyContent(int source, int destination, std::size_t maxBytes) {
    std::size_t copied = 0;
    return readPieces(source, [&](const char* data, std::size_t size) {
        copied += size;
        return copied <= maxBytes && writeAll(destination, data, size);
    });
}

// A sealed copy of `source`, through a descriptor that cannot write; -1 on any failure.
int sealedCopyOf(int source, std::size_t maxBytes) {
    const int copy = newMemoryFile();
    if (copy < 0) {
        return -1;
    }
    int readOnly = -1;
    if (copyContent(source, copy, maxBytes) && ::fcntl(copy, F_ADD_SEALS, kSeals) == 0) {
        // The started program inherits this descriptor: it gets one that could not write even
        // without the seals.
        const std::string self = kOwnDescriptorFolder + std::to_string(copy);
        readOnly = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ::close(copy);
    return readOnly;
}

} // namespace

bool ProgramFile::open(const std::string& path, std::size_t maxBytes) {
    close();
    if (path.empty()) {
        return false;
    }
    // Non-blocking, so that a FIFO under the name cannot hold the editor's thread.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && isTrustedFile(info) &&
        static_cast<uint64_t>(info.st_size) <= maxBytes && isTrustedFolder(folderOfOpenFile(fd))) {
        descriptor = sealedCopyOf(fd, maxBytes);
    }
    ::close(fd);
    return descriptor >= 0;
}

void ProgramFile::close() {
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
}

bool ProgramFile::readContent(std::string& bytes, std::size_t maxBytes) const {
    bytes.clear();
    if (descriptor < 0) {
        return false;
    }
    const bool whole = readPieces(descriptor, [&](const char* data, std::size_t size) {
        if (bytes.size() + size > maxBytes) {
            return false;
        }
        bytes.append(data, size);
        return true;
    });
    if (!whole) {
        bytes.clear();
    }
    return whole;
}

} // namespace vantor::platform
