#pragma once
// File-system and terminal facilities of the host tool.

#include <string>

namespace vantor::host {

enum class FileCheck {
    kReadable,
    kMissing,
    kNotAFile,
    kUnreadable,
};

// Whether path names a regular file this process may read.
FileCheck checkReadableFile(const std::string& path);

// The text of the last failed system call's error, for messages.
std::string lastSystemError();

// The folder holding the running executable, or empty when it cannot be determined.
std::string executableFolder();

// $HOME, or empty when unset or not absolute.
std::string homeFolder();

// Whether standard error is a terminal (for the progress bar).
bool standardErrorIsTerminal();

// The terminal's width in columns, or 0 when unknown.
int standardErrorColumns();

} // namespace vantor::host
