#pragma once
// Whole-file reads and writes for the product's small per-user files (fault log, crash vault) and
// the host tool's output files. Callers are the editor thread, a thread that just faulted and the
// host tool; never the audio path. Paths are plain byte strings as the operating system takes
// them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::platform {

// Appends `bytes` in one write to the file, creating it when missing. False only when the file
// cannot be opened; a short write is not reported, as nothing could be done about it.
bool appendToFile(const std::string& path, std::string_view bytes);
// The same with a terminated path; allocates nothing and takes no lock (open, write, close), so
// a thread that has just faulted can use it.
bool appendToFileAt(const char* path, std::string_view bytes) noexcept;

// Replaces the file so that it holds exactly `bytes`, or leaves the previous file untouched:
// the bytes go to a temporary file in the same folder, which is flushed to the disk and then
// renamed over `path`. A crash at any point leaves either the old or the new content, never a
// cut one. False when the new content was not put in place.
bool replaceFile(const std::string& path, std::string_view bytes);
// The same for a text file (a report, a one-line record): every line feed of `text` is written
// as the system's line end, as a text-mode stream writes it: CR LF on Windows, unchanged on
// Linux.
bool replaceTextFile(const std::string& path, std::string_view text);

// The same replacement in two steps, for a writer that opens the file by name itself (an audio
// file library) or for files that must all be put in place or none: create() makes an empty
// temporary file beside the destination, the caller writes it through path(), and commit() does
// what replaceFile does with it. Until the commit the destination is untouched; a replacement
// that goes uncommitted removes its temporary file.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when no temporary file could be made; error() then says why.
    bool create(const std::string& destination);
    // The temporary file to write; empty before create() and after commit() or discard().
    const std::string& path() const { return temporaryPath; }
    // Flushes the temporary file to the disk and renames it over the destination; on failure
    // the temporary file is removed, the destination untouched and error() says why.
    bool commit();
    void discard();
    const std::string& error() const { return lastError; }

private:
    std::string destinationPath;
    std::string temporaryPath;
    std::string lastError;
};

// The whole content of a file; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

// Size in bytes of a regular file; nothing when the path is missing or not a regular file.
std::optional<uint64_t> regularFileSize(const std::string& path);

} // namespace vantor::platform
