#include "case_names.h"
#include "diagnostics/relay_url.h"
#include "home/scratch_user_folder.h"
#include "platform/profile_settings.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

struct SettingsCase {
    const char* name;
    std::string file;
    std::string expected;
};

void PrintTo(const SettingsCase& row, std::ostream* out) {
    *out << row.name;
}

class RelaySettingTable : public test::ScratchUserFolder,
                          public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(RelaySettingTable, ReadsTheFeedbackRelayByProfileRules) {
    writeFile(makerFolder() / "settings.ini", GetParam().file);
    EXPECT_EQ(relayUrl(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RelaySettingTable,
    ::testing::Values(
        SettingsCase{"Plain", "[Feedback]\nRelayUrl=https://relay.example\n",
                     "https://relay.example"},
        SettingsCase{"NamesIgnoreCaseAndBlanks", "[ feedback ]\r\n  relayurl =  http://a:1/x  \r\n",
                     "http://a:1/x"},
        SettingsCase{"FirstKeyWins", "[Feedback]\nRelayUrl=http://first\nRelayUrl=http://second\n",
                     "http://first"},
        SettingsCase{"FirstSectionWins",
                     "[Feedback]\nOther=1\n[Feedback]\nRelayUrl=http://second\n", ""},
        SettingsCase{"OtherSectionIgnored",
                     "[Updates]\nRelayUrl=http://wrong\n[Feedback]\nRelayUrl=http://right\n",
                     "http://right"},
        SettingsCase{"QuotesRemoved", "[Feedback]\nRelayUrl=\"http://quoted\"\n", "http://quoted"},
        SettingsCase{"ByteOrderMark", "\xEF\xBB\xBF[Feedback]\nRelayUrl=http://marked\n",
                     "http://marked"},
        SettingsCase{"KeyMissing", "[Feedback]\nRelay=http://near-miss\n", ""},
        SettingsCase{"EmptyValue", "[Feedback]\nRelayUrl=\n", ""},
        SettingsCase{"CutToBuffer", "[Feedback]\nRelayUrl=http://" + std::string(600, 'h') + "\n",
                     "http://" + std::string(504, 'h')}),
    test::CaseName());

class RelaySetting : public test::ScratchUserFolder {};

TEST_F(RelaySetting, NothingConfiguredByDefault) {
    EXPECT_EQ(relayUrl(), "");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(relayUrl(), "");
}

TEST_F(RelaySetting, MissingFileOrKeyGivesTheFallback) {
    const std::string path = (home() / "settings.ini").string();
    EXPECT_EQ(platform::readProfileString(path, "Updates", "TunnelUrl", "fallback", 512),
              "fallback");
    writeFile(path, "[Updates]\nVstDir=/opt/vst\n");
    EXPECT_EQ(platform::readProfileString(path, "Updates", "TunnelUrl", "fallback", 512),
              "fallback");
    EXPECT_EQ(platform::readProfileString(path, "UPDATES", "vstdir", "", 512), "/opt/vst");
}

} // namespace
} // namespace vantor::diagnostics
