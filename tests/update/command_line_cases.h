#pragma once
// Argument lists and the Windows command line each must become (windows_command_line.h), by the
// documented splitting rules: spaces, tabs and quotes force quoting, backslashes double only
// before a quote or the closing quote. Read by the text test on every system and by the round
// trip through CommandLineToArgvW under Windows.

#include <string>
#include <vector>

namespace vantor::test {

struct CommandLineCase {
    const char* name;
    std::vector<std::wstring> arguments;
    std::wstring line; // after the program word "VantorUpdater.exe"
};

inline const std::vector<CommandLineCase>& commandLineCases() {
    static const std::vector<CommandLineCase> cases = {
        {"None", {}, L""},
        {"Plain", {L"--relaunch"}, L" --relaunch"},
        {"Empty", {L""}, L" \"\""},
        {"Spaces",
         {L"--seed-dir", L"C:\\Program Files\\VstPlugins"},
         L" --seed-dir \"C:\\Program Files\\VstPlugins\""},
        {"Tab", {L"a\tb"}, L" \"a\tb\""},
        {"BackslashesAlone", {L"C:\\VstPlugins\\"}, L" C:\\VstPlugins\\"},
        {"TrailingBackslashQuoted", {L"C:\\Vst Plugins\\"}, L" \"C:\\Vst Plugins\\\\\""},
        {"TwoTrailingBackslashes", {L"a b\\\\"}, L" \"a b\\\\\\\\\""},
        {"Quote", {L"say \"hi\""}, L" \"say \\\"hi\\\"\""},
        {"BackslashBeforeQuote", {L"a\\\"b"}, L" \"a\\\\\\\"b\""},
        {"InnerBackslashesKept", {L"a\\\\b c"}, L" \"a\\\\b c\""},
        {"Several",
         {L"--seed-dir", L"C:\\a b\\", L"--relaunch", L"C:\\Host\\host.exe"},
         L" --seed-dir \"C:\\a b\\\\\" --relaunch C:\\Host\\host.exe"}};
    return cases;
}

} // namespace vantor::test
