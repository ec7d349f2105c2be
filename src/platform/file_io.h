#pragma once
// Whole-file reads and writes for the product's small per-user files (fault log, crash vault).
// Callers are the editor thread and a thread that just faulted; never the audio path.
// Paths are plain byte strings as the operating system takes them.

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

// The whole content of a file; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path);

// Size in bytes of a regular file; nothing when the path is missing or not a regular file.
std::optional<uint64_t> regularFileSize(const std::string& path);

} // namespace vantor::platform
