#include "case_names.h"
#include "diagnostics/ping_cooldown.h"
#include "diagnostics/report_messages.h"
#include "home/scratch_user_folder.h"

#include <gtest/gtest.h>
#include <optional>

namespace vantor::diagnostics {
namespace {

constexpr int64_t kNow = 1'800'000'000;

struct CooldownCase {
    const char* name;
    std::optional<std::string> fileBefore; // nothing: no cooldown file
    int64_t now;
    bool allowed;
    int64_t remaining;
    std::string fileAfter;
    const char* shown = ""; // the time left as the report's message shows it
};

void PrintTo(const CooldownCase& row, std::ostream* out) {
    *out << row.name;
}

std::string shownWait(const CooldownAnswer& answer) {
    const std::string line = buildPingStatusLine(answer.allowed, answer.remainingSeconds, true);
    const std::string lead = "next auto-send in ";
    const std::size_t at = line.find(lead);
    return at == std::string::npos
               ? std::string()
               : line.substr(at + lead.size(), line.size() - at - lead.size() - 2);
}

class PingCooldownTable : public test::ScratchUserFolder,
                          public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(PingCooldownTable, AllowsOncePerTwelveHoursAndRecordsTheAllowedTime) {
    const CooldownCase& c = GetParam();
    const auto file = makerFolder() / "feedback_cooldown.dat";
    std::filesystem::create_directories(makerFolder());
    if (c.fileBefore) {
        writeFile(file, *c.fileBefore);
    }
    const CooldownAnswer answer = checkPingCooldownAt(makerFolder().string(), c.now);
    EXPECT_EQ(answer.allowed, c.allowed);
    if (!c.allowed) {
        EXPECT_EQ(answer.remainingSeconds, c.remaining);
    }
    EXPECT_EQ(shownWait(answer), c.shown);
    EXPECT_EQ(readFile(file), c.fileAfter);
}

const std::string kLast = std::to_string(kNow) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Files, PingCooldownTable,
    ::testing::Values(CooldownCase{"Missing", std::nullopt, kNow, true, 0, kLast},
                      CooldownCase{"Garbage", "next tuesday\n", kNow, true, 0, kLast},
                      CooldownCase{"Zero", "0\n", kNow, true, 0, kLast},
                      CooldownCase{"Negative", "-5\n", kNow, true, 0, kLast},
                      CooldownCase{"FutureTimeIsRewritten", std::to_string(kNow + 600) + "\n", kNow,
                                   true, 0, kLast},
                      CooldownCase{"ExactlyTwelveHoursLater", kLast, kNow + 43200, true, 0,
                                   std::to_string(kNow + 43200) + "\n"},
                      CooldownCase{"OneSecondShort", kLast, kNow + 43199, false, 1, kLast, "0h 0m"},
                      CooldownCase{"SameSecond", kLast, kNow, false, 43200, kLast, "12h 0m"},
                      CooldownCase{"NumberWithoutLineEnd", std::to_string(kNow), kNow + 60, false,
                                   43140, std::to_string(kNow), "11h 59m"}),
    test::CaseName());

class PingCooldown : public test::ScratchUserFolder {};

TEST_F(PingCooldown, TwoPressesFiveMinutesApartLeaveElevenHoursFiftyFive) {
    ASSERT_TRUE(checkPingCooldownAt(makerFolder().string(), kNow).allowed);
    const CooldownAnswer second = checkPingCooldownAt(makerFolder().string(), kNow + 300);
    EXPECT_FALSE(second.allowed);
    EXPECT_EQ(second.remainingSeconds, 42900);
    EXPECT_EQ(shownWait(second), "11h 55m");
}

TEST_F(PingCooldown, WithoutAPerUserFolderEveryPingIsAllowedAndNothingWritten) {
    EXPECT_TRUE(checkPingCooldownAt("", kNow).allowed);
    EXPECT_TRUE(checkPingCooldownAt("", kNow + 1).allowed);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_TRUE(checkPingCooldown().allowed);
    EXPECT_TRUE(checkPingCooldown().allowed);
}

TEST_F(PingCooldown, ATimeThatCannotBeStoredAllowsNoPing) {
    std::filesystem::create_directories(makerFolder() / "feedback_cooldown.dat");
    for (const int64_t now : {kNow, kNow + 1, kNow + 43200}) {
        const CooldownAnswer answer = checkPingCooldownAt(makerFolder().string(), now);
        EXPECT_FALSE(answer.allowed) << now;
        EXPECT_TRUE(answer.unrecorded) << now;
    }
}

TEST_F(PingCooldown, ThePresentTimeIsKeptInTheProductFolder) {
    EXPECT_TRUE(checkPingCooldown().allowed);
    const CooldownAnswer second = checkPingCooldown();
    EXPECT_FALSE(second.allowed);
    EXPECT_GE(second.remainingSeconds, 43190);
    EXPECT_TRUE(std::filesystem::exists(makerFolder() / "feedback_cooldown.dat"));
}

} // namespace
} // namespace vantor::diagnostics
