#include "platform/file_io.h"
#include "platform/machine_identity.h"

#include <sys/statvfs.h>

namespace vantor::platform {

namespace {

// A machine id is 32 hex digits and a line feed; its first line is all that is read. The files
// are often links (to /run/machine-id in containers).
constexpr RegularFileRule kMachineIdRule{256, OverCapRule::KeepStart, LinkRule::Follow};

// An empty file counts as missing: systemd leaves /etc/machine-id empty on images that have not
// been booted yet, and D-Bus keeps its own copy for exactly that case.
std::optional<std::string> firstLine(const char* path) {
    std::optional<std::string> content = readRegularFile(path, kMachineIdRule);
    if (!content) {
        return std::nullopt;
    }
    const std::size_t end = content->find_first_of("\r\n");
    if (end != std::string::npos) {
        content->resize(end);
    }
    if (content->empty()) {
        return std::nullopt;
    }
    return content;
}

} // namespace

std::optional<std::string> machineGuid() {
    if (std::optional<std::string> id = firstLine("/etc/machine-id")) {
        return id;
    }
    return firstLine("/var/lib/dbus/machine-id");
}

std::optional<uint32_t> systemVolumeSerial() {
    struct statvfs info {};
    if (::statvfs("/", &info) != 0) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(info.f_fsid & 0xFFFFFFFFu);
}

} // namespace vantor::platform
