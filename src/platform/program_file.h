#pragma once
// Programs that the product starts from a file it has checked first (the suite's updater).
// The file is opened once and everything after goes through that one descriptor: its bytes
// are read for the check from the descriptor, and the program is started from the same
// descriptor (StartedPrograms::start in started_programs.h, through /proc/self/fd/N), so
// nothing can put another file under the checked path between the check and the start.
//
// UI thread only.

#include <cstddef>
#include <string>

namespace vantor::platform {

class ProgramFile {
public:
    ProgramFile() = default;
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    ProgramFile(ProgramFile&& other) noexcept;
    ProgramFile& operator=(ProgramFile&& other) noexcept;

    // Opens a regular file for reading; false (and closed) for anything else.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return descriptor >= 0; }

    // The whole content, read through the descriptor from its first byte. False on a read error
    // or when the file holds more than `maxBytes`.
    bool readContent(std::string& bytes, std::size_t maxBytes) const;

    // Lets the owner run the opened file (a fresh download is written without that right).
    bool allowOwnerToRun() const;

    // The open descriptor, or -1: for starting the file (started_programs.h), nothing else.
    int descriptorForStart() const { return descriptor; }

private:
    int descriptor = -1;
};

} // namespace vantor::platform
