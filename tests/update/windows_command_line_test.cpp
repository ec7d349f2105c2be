// The Windows updater's command line, as text (the Windows test set splits it again with the
// system's own CommandLineToArgvW).
#include "case_names.h"
#include "command_line_cases.h"
#include "platform/shared/windows_command_line.h"

#include <gtest/gtest.h>

namespace vantor::platform {
namespace {

class CommandLineText : public ::testing::TestWithParam<test::CommandLineCase> {};

TEST_P(CommandLineText, ArgumentsAreWrittenByTheSplittingRules) {
    EXPECT_EQ(windowsCommandLine(L"VantorUpdater.exe", GetParam().arguments),
              L"VantorUpdater.exe" + GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineText, ::testing::ValuesIn(test::commandLineCases()),
                         test::CaseName{});

TEST(CommandLineProgramWord, IsQuotedWithoutEscapesOrRefused) {
    EXPECT_EQ(windowsCommandLine(L"C:\\Program Files\\VantorUpdater.exe", {L"x"}),
              L"\"C:\\Program Files\\VantorUpdater.exe\" x");
    EXPECT_EQ(windowsCommandLine(L"C:\\VstPlugins\\VantorUpdater.exe", {}),
              L"C:\\VstPlugins\\VantorUpdater.exe");
    EXPECT_EQ(windowsCommandLine(L"", {L"x"}), L"");
    EXPECT_EQ(windowsCommandLine(L"Vantor\"Updater.exe", {L"x"}), L"");
}

} // namespace
} // namespace vantor::platform
