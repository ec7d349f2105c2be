#pragma once
// Programs that the product starts from a file it has checked first (the suite's updater).
//
// An open descriptor pins a file, not its content: whoever may write the file could change it
// between the check and the start. So the file is copied once into memory that nobody can
// change any more, and everything after goes through that copy: its bytes are read for the
// check, and the program is started from it (StartedPrograms::start in started_programs.h).
//
// A file that someone else could have put or changed under its name is refused before it is
// read: anything but a regular file, a file owned by neither the user nor the administrator, a
// file that its group or others may write, and a file in a folder that others may write (unless
// the folder has the sticky bit and belongs to the user or the administrator, as /tmp does).
//
// Linux: a sealed memory file (memfd_create; no write, shrink or growth once sealed).
// Windows: the file itself, held open shared for reading only, so that nobody can write,
// rename or delete it while it is open; its placement is not checked yet.
//
// One thread at a time: the update worker opens and checks the file, the UI thread starts it.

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

    // Takes the unchangeable copy of the file at `path`; false (and closed) for a file refused
    // above, one larger than `maxBytes`, or one that cannot be read whole.
    bool open(const std::string& path, std::size_t maxBytes);
    void close();
    bool isOpen() const { return descriptor >= 0; }

    // The whole content of the copy. False on a read error or when it holds more than
    // `maxBytes`.
    bool readContent(std::string& bytes, std::size_t maxBytes) const;

    // The copy's descriptor, or -1: for starting the program (started_programs.h), nothing else.
    int descriptorForStart() const { return descriptor; }

private:
    int descriptor = -1;
};

} // namespace vantor::platform
