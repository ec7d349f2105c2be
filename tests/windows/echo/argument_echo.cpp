// A program for the start tests: writes what it received to the file named by
// VANTOR_ECHO_FILE, as UTF-16 fields each ended by a zero: "console" or "no-console", then
// "inherited" or "not-inherited" for the handle value given as its first argument, then its
// arguments after that one as CommandLineToArgvW splits them. Written beside and then moved into
// place, so the test never reads half of it.
#include <string>
#include <windows.h>
// After windows.h, whose types it builds on.
#include <shellapi.h>

int main() {
    wchar_t target[MAX_PATH] = {};
    if (::GetEnvironmentVariableW(L"VANTOR_ECHO_FILE", target, MAX_PATH) == 0) {
        return 1;
    }
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2) {
        return 1;
    }
    std::wstring fields = ::GetConsoleWindow() == nullptr ? L"no-console" : L"console";
    fields += L'\0';
    DWORD flags = 0;
    const auto handle = reinterpret_cast<HANDLE>(std::wcstoull(arguments[1], nullptr, 10));
    fields += ::GetHandleInformation(handle, &flags) != 0 ? L"inherited" : L"not-inherited";
    fields += L'\0';
    for (int i = 2; i < count; ++i) {
        fields += arguments[i];
        fields += L'\0';
    }
    ::LocalFree(arguments);
    const std::wstring partial = std::wstring(target) + L".partial";
    const HANDLE file = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    ::WriteFile(file, fields.data(), static_cast<DWORD>(fields.size() * sizeof(wchar_t)), &written,
                nullptr);
    ::CloseHandle(file);
    return ::MoveFileExW(partial.c_str(), target, MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : 1;
}
