#include "platform/file_tail.h"
#include "platform/windows/regular_file_open.h"

namespace vantor::platform {

std::optional<std::string> readFileTail(const std::string& path, std::size_t maxBytes) {
    const HANDLE file = openRegularFileForReading(path, LinkRule::Refuse);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) == 0) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    const auto total = static_cast<uint64_t>(size.QuadPart);
    const std::size_t wanted = total < maxBytes ? static_cast<std::size_t>(total) : maxBytes;
    LARGE_INTEGER start{};
    start.QuadPart = static_cast<LONGLONG>(total - wanted);
    std::string tail(wanted, '\0');
    std::size_t got = 0;
    if (::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != 0) {
        while (got < wanted) {
            const std::size_t left = wanted - got;
            DWORD count = 0;
            const DWORD piece = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
            if (::ReadFile(file, tail.data() + got, piece, &count, nullptr) == 0 || count == 0) {
                break; // the file shrank or failed under us: keep what arrived
            }
            got += count;
        }
    }
    ::CloseHandle(file);
    if (wanted > 0 && got == 0) {
        return std::nullopt;
    }
    tail.resize(got);
    return tail;
}

} // namespace vantor::platform
