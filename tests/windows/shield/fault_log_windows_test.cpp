// The fault log's Windows case: the record's stamp is the local time Windows reports.

#include "fault_log_fixture.h"
#include "shield/fault_log.h"
#include "shield/host_shield.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace vantor::shield {
namespace {

using vantor::test::FaultLog;

TEST_F(FaultLog, TheStampIsTheLocalTimeOfTheFault) {
    SYSTEMTIME before{};
    ::GetLocalTime(&before);
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    char year[8];
    std::snprintf(year, sizeof year, "[%04u-", before.wYear);
    EXPECT_EQ(readFile(logFile()).rfind(year, 0), 0u);
}

} // namespace
} // namespace vantor::shield
