#include "platform/program_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

bool ProgramFile::open(const std::string& path) {
    close();
    if (path.empty()) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    descriptor = fd;
    return true;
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
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(descriptor, chunk, sizeof chunk, offset);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            bytes.clear();
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        offset += got;
    }
}

bool ProgramFile::allowOwnerToRun() const {
    return descriptor >= 0 && ::fchmod(descriptor, S_IRWXU) == 0;
}

} // namespace vantor::platform
