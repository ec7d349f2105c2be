#include "state_file.h"

#include "host_files.h"

#include <fstream>

namespace vantor::host {

HostStatus readStateFile(const std::string& path, std::vector<char>& bytes) {
    switch (checkReadableFile(path)) {
    case FileCheck::kReadable:
        break;
    case FileCheck::kMissing:
        return HostStatus::failure(ExitCode::kFileError,
                                   "state file '" + path + "' does not exist");
    case FileCheck::kNotAFile:
        return HostStatus::failure(ExitCode::kFileError,
                                   "state '" + path + "' is not a regular file");
    case FileCheck::kUnreadable:
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot read state file '" + path + "': " + lastSystemError());
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return HostStatus::failure(ExitCode::kFileError, "cannot open state file '" + path + "'");
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxStateFileBytes) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "state file '" + path + "' is too large to be a plug-in state");
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "reading state file '" + path + "' failed");
    }
    return {};
}

HostStatus writeStateFile(const std::string& path, const std::string& displayPath,
                          const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "writing state file '" + displayPath + "' failed");
    }
    return {};
}

} // namespace vantor::host
