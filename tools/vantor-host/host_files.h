#pragma once
// File-system and terminal facilities of the host tool.

#include <cstdio>
#include <string>
#include <vector>

namespace vantor::host {

// The separator of the paths this file's functions hand out.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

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

// The folders a package puts the plug-in in relative to the running executable: its own folder,
// and on Linux also <exe>/../lib/vst (a prefix's bin and lib/vst). None when the executable's
// path cannot be determined.
std::vector<std::string> bundledPluginFolders();

// Where the system's plug-ins are installed, the user's own folder first: ~/.vst,
// /usr/local/lib/vst and /usr/lib/vst on Linux; on Windows the shared VST2 folder of Common
// Files and Program Files' VstPlugins, the folders Windows DAWs scan.
std::vector<std::string> installedPluginFolders();

// std::fopen for a UTF-8 path (Windows opens wide paths only through _wfopen).
std::FILE* openFile(const std::string& path, const char* mode);

// The program's arguments after its name, in UTF-8 (on Windows from the wide command line, as
// the narrow argv is in the console's code page).
std::vector<std::string> commandArguments(int argc, char** argv);

// Whether standard error is a terminal (for the progress bar).
bool standardErrorIsTerminal();

// The terminal's width in columns, or 0 when unknown.
int standardErrorColumns();

} // namespace vantor::host
