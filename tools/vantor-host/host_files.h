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

// A new, empty file next to `finalPath` that replaces it only when committed, so that a failed
// run leaves an existing file untouched and never leaves a half-written one behind.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile(); // removes the temporary file unless committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file; on failure returns false and error() says why.
    bool create(const std::string& finalPath);
    // The temporary file's path, to write to.
    const std::string& path() const { return temporaryPath; }
    // Renames the temporary file over the final path.
    bool commit();
    // Removes the temporary file.
    void discard();
    const std::string& error() const { return lastError; }

private:
    std::string finalPath;
    std::string temporaryPath;
    std::string lastError;
};

} // namespace vantor::host
