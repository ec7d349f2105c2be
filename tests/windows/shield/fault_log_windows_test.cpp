// The fault log in its Windows form: %APPDATA%\VantorAudio\CrashReports\host_shield_log.txt,
// wide paths, records appended through a text-mode write (every line ends in CR LF).

#include "app_data_folder.h"
#include "shield/fault_log.h"
#include "shield/host_shield.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <windows.h>

namespace vantor::shield {
namespace {

using FaultLog = vantor::testing::TempAppData;
using vantor::testing::utf8;

std::size_t countRecords(const std::string& log) {
    std::size_t count = 0;
    for (std::size_t at = log.find("[VANTOR HOST SHIELD ACTIVE]"); at != std::string::npos;
         at = log.find("[VANTOR HOST SHIELD ACTIVE]", at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(FaultLog, FirstFaultCreatesFoldersAndWritesTheRecordAsThePartDoes) {
    const auto* address = reinterpret_cast<const void*>(uintptr_t{0x00007FF6DEADBEEF});
    logShieldFault(0xC0000094u, address, kComponentGetParameter);

    const std::string log = readFile(logFile());
    const DWORD tid = ::GetCurrentThreadId();
    char hex[16];
    std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(tid));
    const std::regex layout("\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\] \\[VANTOR HOST SHIELD "
                            "ACTIVE\\]\r\n"
                            "  Plugin:    VantorDrive\r\n"
                            "  Component: GetParameter\r\n"
                            "  Exception: 0xC0000094 \\(INT_DIVIDE_BY_ZERO\\)\r\n"
                            "  Address:   0x00007FF6DEADBEEF\r\n"
                            "  Thread ID: " +
                            std::to_string(tid) + " \\(0x" + hex +
                            "\\)\r\n"
                            "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host "
                            "crash.\r\n\r\n");
    EXPECT_TRUE(std::regex_match(log, layout)) << log;
    EXPECT_EQ(faultLogPath(), utf8(logFile()));
}

TEST_F(FaultLog, TheStampIsTheLocalTimeOfTheFault) {
    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    char year[8];
    std::snprintf(year, sizeof year, "[%04u-", before.wYear);
    EXPECT_EQ(readFile(logFile()).rfind(year, 0), 0u);
}

TEST_F(FaultLog, RecordsAreAppendedToAnExistingLog) {
    const std::string earlier = "older session's record\r\n";
    writeFile(logFile(), earlier);
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    logShieldFault(0xC00000FDu, nullptr, kComponentProcess);

    const std::string log = readFile(logFile());
    EXPECT_EQ(log.rfind(earlier, 0), 0u) << "old content must stay at the start";
    EXPECT_EQ(countRecords(log), 2u);
    const std::size_t first = log.find("0xC0000005 (EXCEPTION_ACCESS_VIOLATION)");
    const std::size_t second = log.find("0xC00000FD (STACK_OVERFLOW)");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST_F(FaultLog, UnknownCodesAndMissingComponentsAreNamedAsThePartSays) {
    logShieldFault(0xC0000409u, nullptr, nullptr);
    const std::string log = readFile(logFile());
    EXPECT_EQ(vantor::testing::crlfLines(log, "  Exception: "),
              std::vector<std::string>{"UNKNOWN_EXCEPTION"});
    EXPECT_EQ(vantor::testing::crlfLines(log, "  Component: "),
              std::vector<std::string>{"Unknown"});
}

TEST_F(FaultLog, WithoutAppDataTheRecordIsDropped) {
    removeUserFolder();
    EXPECT_EQ(faultLogPath(), "");
    logShieldFault(0xC0000005u, nullptr, kComponentSetParameter);
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
}

TEST_F(FaultLog, AskingForTheLogPathCreatesNothing) {
    EXPECT_EQ(faultLogPath(), utf8(logFile()));
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
}

TEST_F(FaultLog, UnwritableFolderDropsTheRecordSilently) {
    writeFile(makerFolder() / L"CrashReports", "not a folder");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(readFile(makerFolder() / L"CrashReports"), "not a folder");

    std::filesystem::remove(makerFolder() / L"CrashReports");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(countRecords(readFile(logFile())), 1u) << "the busy flag was released";
}

} // namespace
} // namespace vantor::shield
