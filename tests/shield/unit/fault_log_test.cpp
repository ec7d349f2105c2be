#include "shield/fault_log.h"
#include "shield/host_shield.h"
#include "temp_user_folder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>

namespace vantor::shield {
namespace {

using FaultLog = vantor::testing::TempUserFolder;

std::size_t countRecords(const std::string& log) {
    std::size_t count = 0;
    for (std::size_t at = log.find("[VANTOR HOST SHIELD ACTIVE]"); at != std::string::npos;
         at = log.find("[VANTOR HOST SHIELD ACTIVE]", at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(FaultLog, FirstFaultCreatesFoldersAndWritesOneRecordOfThisThread) {
    const auto* address = reinterpret_cast<const void*>(uintptr_t{0xDEADBEEF});
    logShieldFault(0xC0000094u, address, kComponentGetParameter);

    const std::string log = readFile(logFile());
    const std::string tid = std::to_string(::gettid());
    const std::regex layout("\\[\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\] \\[VANTOR HOST SHIELD "
                            "ACTIVE\\]\n"
                            "  Plugin:    VantorDrive\n"
                            "  Component: GetParameter\n"
                            "  Exception: 0xC0000094 \\(INT_DIVIDE_BY_ZERO\\)\n"
                            "  Address:   0x00000000DEADBEEF\n"
                            "  Thread ID: " +
                            tid +
                            " \\(0x[0-9A-F]+\\)\n"
                            "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host "
                            "crash.\n\n");
    EXPECT_TRUE(std::regex_match(log, layout)) << log;
    EXPECT_EQ(faultLogPath(), logFile().string());
}

TEST_F(FaultLog, RecordsAreAppendedToAnExistingLog) {
    const std::string earlier = "older session's record\n";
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

TEST_F(FaultLog, WithoutPerUserFolderTheRecordIsDropped) {
    removeUserFolder();
    EXPECT_EQ(faultLogPath(), "");
    logShieldFault(0xC0000005u, nullptr, kComponentSetParameter);
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
}

TEST_F(FaultLog, AskingForTheLogPathCreatesNothing) {
    EXPECT_EQ(faultLogPath(), logFile().string());
    EXPECT_FALSE(std::filesystem::exists(makerFolder()));
}

TEST_F(FaultLog, PathsBeyondTheFixedBuffersDropTheRecord) {
    // The record path builds its paths in fixed buffers: a user folder that fills them must be
    // refused whole, at each step, rather than cut or overrun.
    for (const std::size_t length : {std::size_t{8000}, std::size_t{4090}, std::size_t{4070}}) {
        std::string folder = root().string();
        while (folder.size() < length) {
            folder.push_back('/');
            folder.append(std::min<std::size_t>(200, length - folder.size()), 'd');
        }
        folder.resize(length);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    }
    ::setenv("XDG_CONFIG_HOME", root().c_str(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(root()));
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(countRecords(readFile(logFile())), 1u) << "the busy flag was released";
}

TEST_F(FaultLog, UnwritableFolderDropsTheRecordSilently) {
    // A plain file where the report folder belongs: no folder can be made and no file opened
    // (independent of privileges, unlike permission bits).
    writeFile(makerFolder() / "CrashReports", "not a folder");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(readFile(makerFolder() / "CrashReports"), "not a folder");

    // Once the folder can be made again the next fault is logged: the busy flag was released.
    std::filesystem::remove(makerFolder() / "CrashReports");
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(countRecords(readFile(logFile())), 1u);
}

} // namespace
} // namespace vantor::shield
