#include "platform/linux/regular_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

int openRegularFileForReading(const std::string& path, LinkRule links) {
    if (path.empty()) {
        return -1;
    }
    const int noFollow = links == LinkRule::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace vantor::platform
