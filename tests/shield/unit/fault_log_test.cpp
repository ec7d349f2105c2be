// The fault log's cases that hold on every system: host_shield_log.txt in the maker's
// CrashReports folder, one record a fault, appended, with the system's line ends.

#include "fault_log_fixture.h"
#include "log_lines.h"
#include "log_record_form.h"
#include "shield/fault_log.h"
#include "shield/host_shield.h"
#include "temp_user_folder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace vantor::shield {
namespace {

using vantor::test::FaultLog;
using vantor::test::kLogLineEnd;
using vantor::test::lines;
using vantor::test::utf8;

TEST_F(FaultLog, FirstFaultCreatesFoldersAndWritesOneRecordOfThisThread) {
    const unsigned long tid = vantor::test::thisThreadId();
    char tidHex[24];
    std::snprintf(tidHex, sizeof tidHex, "%lX", tid);
    const std::string end(kLogLineEnd);
    // A 32-bit address is printed with leading zeros, a 64-bit one in all its digits.
    for (const auto& [address, addressText] :
         {std::pair{uintptr_t{0xDEADBEEF}, "0x00000000DEADBEEF"},
          std::pair{uintptr_t{0x00007FF6DEADBEEF}, "0x00007FF6DEADBEEF"}}) {
        std::filesystem::remove_all(makerFolder());
        logShieldFault(0xC0000094u, reinterpret_cast<const void*>(address), kComponentGetParameter);

        const std::string log = readFile(logFile());
        const std::regex layout(
            "\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\] \\[VANTOR HOST "
            "SHIELD ACTIVE\\]" +
            end + "  Plugin:    VantorDrive" + end + "  Component: GetParameter" + end +
            "  Exception: 0xC0000094 \\(INT_DIVIDE_BY_ZERO\\)" + end +
            "  Address:   " + addressText + end + "  Thread ID: " + std::to_string(tid) + " \\(0x" +
            tidHex + "\\)" + end +
            "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host "
            "crash." +
            end + end);
        EXPECT_TRUE(std::regex_match(log, layout)) << log;
    }
    EXPECT_EQ(faultLogPath(), utf8(logFile()));
}

TEST_F(FaultLog, RecordsAreAppendedToAnExistingLog) {
    const std::string earlier = "older session's record" + std::string(kLogLineEnd);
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

TEST_F(FaultLog, UnknownCodesAndMissingComponentsAreNamedUnknown) {
    logShieldFault(0xC0000409u, nullptr, nullptr);
    const std::string log = readFile(logFile());
    EXPECT_EQ(lines(log, "  Exception: "), std::vector<std::string>{"UNKNOWN_EXCEPTION"});
    EXPECT_EQ(lines(log, "  Component: "), std::vector<std::string>{"Unknown"});
}

TEST_F(FaultLog, WithoutPerUserFolderTheRecordIsDropped) {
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
    // A plain file where the report folder belongs: no folder can be made and no file opened
    // (independent of privileges, unlike permission bits).
    writeFile(makerFolder() / "CrashReports", "not a folder");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(readFile(makerFolder() / "CrashReports"), "not a folder");

    // Once the folder can be made again the next fault is logged.
    std::filesystem::remove(makerFolder() / "CrashReports");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(countRecords(readFile(logFile())), 1u) << "the busy flag was released";
}

} // namespace
} // namespace vantor::shield
