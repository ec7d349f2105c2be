#include "platform/shared/windows_command_line.h"

namespace vantor::platform {

namespace {

constexpr std::wstring_view kNeedsQuotes = L" \t\n\v\"";

void appendArgument(std::wstring& line, std::wstring_view argument) {
    line += L' ';
    if (!argument.empty() && argument.find_first_of(kNeedsQuotes) == std::wstring_view::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; others stay as they are.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // Before the closing quote, trailing backslashes are doubled so that it stays a quote.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

std::wstring windowsCommandLine(std::wstring_view program,
                                const std::vector<std::wstring>& arguments) {
    if (program.empty() || program.find(L'"') != std::wstring_view::npos) {
        return {};
    }
    std::wstring line;
    if (program.find_first_of(L" \t") != std::wstring_view::npos) {
        line.append(L"\"").append(program).append(L"\"");
    } else {
        line = program;
    }
    for (const std::wstring& argument : arguments) {
        appendArgument(line, argument);
    }
    return line;
}

} // namespace vantor::platform
