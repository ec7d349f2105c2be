#pragma once
// A Windows program receives one command line, not a list of arguments: the list is written into
// it here so that CommandLineToArgvW, and the C runtime that splits by the same documented rules,
// give back exactly the arguments meant. Inside quotes, backslashes are literal unless they stand
// before a quote: 2n backslashes and a quote read as n backslashes and the end of the quoted
// part, 2n + 1 as n backslashes and a literal quote. The program's own word is read differently
// (up to the next quote, no escapes), so it is only ever quoted, never escaped.
//
// Pure text, any thread; used by the Windows StartedPrograms and tested on every system.

#include <string>
#include <string_view>
#include <vector>

namespace vantor::platform {

// The command line "program arg1 arg2 ..."; empty when the program word cannot be written (it is
// empty or holds a quote, which no file name does).
std::wstring windowsCommandLine(std::wstring_view program,
                                const std::vector<std::wstring>& arguments);

} // namespace vantor::platform
