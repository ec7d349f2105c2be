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

// Who may read a file this code creates. The product's per-user files (reports, screenshots,
// logs, the vault, settings it writes) hold state and paths of the user's: only the user reads
// them (0600 on Linux). The host tool's outputs are ordinary files of the user's choosing (0644).
// On Windows the per-user folder's own access rules apply to both.
enum class FileAccess : uint8_t { Private, Shared };

// Appends `bytes` in one write to the file, creating it (private) when missing. False only when the
// file cannot be opened; a short write is not reported, as nothing could be done about it.
bool appendToFile(const std::string& path, std::string_view bytes);
// The same with a terminated path; allocates nothing and takes no lock (open, write, close), so
// a thread that has just faulted can use it.
bool appendToFileAt(const char* path, std::string_view bytes) noexcept;

// Replaces the file (private, whatever its access was) so that it holds exactly `bytes`, or leaves
// the previous file untouched: the bytes go to a temporary file in the same folder, which is
// flushed to the disk and then renamed over `path`. A crash at any point leaves either the old or
// the new content, never a cut one. False when the new content was not put in place.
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
    // The file put in place is created with `access`.
    explicit FileReplacement(FileAccess access = FileAccess::Private) : fileAccess(access) {}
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
    FileAccess fileAccess;
};

// What a reader of one of the product's small files accepts. The product's files sit where
// anyone with the user's rights can put a FIFO or a link to a device: a FIFO would hold the
// host's UI thread in open() forever, and /dev/zero would be read until memory runs out. So the
// file is opened without blocking and read only when the opened descriptor is a regular file,
// and never past `maxBytes`.
enum class LinkRule : uint8_t {
    Follow, // files the user sets up (settings.ini may be a link in a dotfile setup)
    Refuse, // files the product itself writes: a link there is not ours
};
enum class OverCapRule : uint8_t {
    Refuse,    // a larger file is not the file meant: nothing is read
    KeepStart, // only the first maxBytes bytes matter (a first line, a leading number)
};
struct RegularFileRule {
    std::size_t maxBytes = 0;
    OverCapRule overCap = OverCapRule::Refuse;
    LinkRule links = LinkRule::Refuse;
};

// The content of the regular file at `path` by `rule`; nothing when it is missing, is no regular
// file (FIFO, device, folder), is a link that `rule` refuses, is over the cap that `rule`
// refuses, or cannot be read. Never waits for a writer.
std::optional<std::string> readRegularFile(const std::string& path, const RegularFileRule& rule);

} // namespace vantor::platform
