// ProgramFile's ownership of its descriptor, the same on every system; opening, reading and
// closing it are the system's (program_file_<system>.cpp).
#include "platform/program_file.h"

namespace vantor::platform {

ProgramFile::~ProgramFile() {
    close();
}

ProgramFile::ProgramFile(ProgramFile&& other) noexcept : descriptor(other.descriptor) {
    other.descriptor = -1;
}

ProgramFile& ProgramFile::operator=(ProgramFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor = other.descriptor;
        other.descriptor = -1;
    }
    return *this;
}

} // namespace vantor::platform
