#include "platform/shared/windows_command_line.h"
#include "platform/started_programs.h"
#include "platform/windows/wide_text.h"

#include <io.h>
#include <windows.h>

namespace vantor::platform {

namespace {

// Starts the program without a console window and without waiting; its handles are closed at
// once, since Windows keeps nothing of an ended program that would need reaping.
bool createProcess(const std::wstring& application, const std::wstring& firstWord,
                   const std::vector<std::string>& arguments) {
    std::vector<std::wstring> wideArguments;
    for (const std::string& argument : arguments) {
        wideArguments.push_back(windows::widen(argument));
        if (wideArguments.back().empty() && !argument.empty()) {
            return false; // not UTF-8: no argument is passed other than as it was meant
        }
    }
    std::wstring line = windowsCommandLine(firstWord, wideArguments);
    if (line.empty()) {
        return false;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // No inherited handles: nothing of the host's reaches the program.
    if (::CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr,
                         nullptr, FALSE, CREATE_NO_WINDOW | DETACHED_PROCESS, nullptr, nullptr,
                         &startup, &process) == 0) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace

// The checked file is held open by `program`, shared for reading only, so its path still names
// exactly the checked bytes when the process starts from it.
bool StartedPrograms::start(const ProgramFile& program, std::string_view displayName,
                            const std::vector<std::string>& arguments) {
    const int descriptor = program.descriptorForStart();
    if (descriptor < 0) {
        return false;
    }
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    std::wstring path(32768, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), 32768, 0);
    if (length == 0 || length >= 32768) {
        return false;
    }
    path.resize(length);
    return createProcess(path, windows::widen(displayName), arguments);
}

// The shell's "open" verb: the Explorer for a folder, the default browser for an address.
bool StartedPrograms::open(const std::string& folderOrAddress) {
    const std::wstring target = windows::widen(folderOrAddress);
    if (target.empty()) {
        return false;
    }
    const auto result = reinterpret_cast<intptr_t>(
        ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

// A bare name is looked up the way CreateProcessW looks up a command line's first word (the
// host's folder, the system folders, then PATH). Nothing is kept to wait for (reapEnded).
bool StartedPrograms::spawn(const std::string& program, std::string_view displayName,
                            const std::vector<std::string>& arguments, bool searchPath, int) {
    const std::wstring wide = windows::widen(program);
    return !wide.empty() && createProcess(searchPath ? std::wstring() : wide,
                                          windows::widen(displayName), arguments);
}

// Nothing to collect: no started program is kept as a child.
void StartedPrograms::reapEnded() {
    count = 0;
}

} // namespace vantor::platform
