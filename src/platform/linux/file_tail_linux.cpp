#include "platform/file_tail.h"
#include "platform/linux/regular_file_open.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

std::optional<std::string> readFileTail(const std::string& path, std::size_t maxBytes) {
    const int fd = openRegularFileForReading(path, LinkRule::Refuse);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::size_t wanted = size < maxBytes ? size : maxBytes;
    std::string tail(wanted, '\0');
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t count =
            ::pread(fd, tail.data() + got, wanted - got, static_cast<off_t>(size - wanted + got));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break; // the file shrank or failed under us: keep what arrived
        }
        got += static_cast<std::size_t>(count);
    }
    ::close(fd);
    if (wanted > 0 && got == 0) {
        return std::nullopt;
    }
    tail.resize(got);
    return tail;
}

} // namespace vantor::platform
