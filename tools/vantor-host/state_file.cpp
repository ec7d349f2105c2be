#include "state_file.h"

#include "host_files.h"

#include <cstdio>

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
    // Through openFile, which takes the UTF-8 path on every system.
    std::FILE* in = openFile(path, "rb");
    if (in == nullptr) {
        return HostStatus::failure(ExitCode::kFileError, "cannot open state file '" + path + "'");
    }
    // Read in pieces up to one byte past the cap, which tells a file that is too large from one
    // that just fits without taking the cap's memory for every small state.
    bytes.clear();
    char piece[65536];
    std::size_t got = 0;
    while (got <= kMaxStateFileBytes) {
        const std::size_t count = std::fread(piece, 1, sizeof(piece), in);
        bytes.insert(bytes.end(), piece, piece + count);
        got += count;
        if (count < sizeof(piece)) {
            break;
        }
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "reading state file '" + path + "' failed");
    }
    if (got > kMaxStateFileBytes) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "state file '" + path + "' is too large to be a plug-in state");
    }
    return {};
}

HostStatus writeStateFile(const std::string& path, const std::string& displayPath,
                          const std::vector<char>& bytes) {
    std::FILE* out = openFile(path, "wb");
    bool written =
        out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = out != nullptr && std::fclose(out) == 0 && written;
    if (!written) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "writing state file '" + displayPath + "' failed");
    }
    return {};
}

} // namespace vantor::host
