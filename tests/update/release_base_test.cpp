#include "case_names.h"
#include "update/update_files.h"
#include "update_fixture.h"

namespace vantor::update {
namespace {

using ReleaseBase = test::UpdateFixture;

TEST_F(ReleaseBase, FirstLineLosesTrailingSpaceCarriageReturnAndLineFeed) {
    EXPECT_EQ(firstLineTrimmed("https://a.example/x \r\nsecond line\n", 511),
              "https://a.example/x");
    EXPECT_EQ(firstLineTrimmed("  lead kept\r\r\n", 511), "  lead kept");
    EXPECT_EQ(firstLineTrimmed("inner\rstays\n", 511), "inner\rstays");
    EXPECT_EQ(firstLineTrimmed(std::string(600, 'a'), 511), std::string(511, 'a'));
    EXPECT_EQ(firstLineTrimmed("\r\n", 511), "");
}

struct SourceCase {
    const char* name;
    const char* settings;      // settings.ini text, or null for no file
    const char* releaseFile;   // release_url.txt, or null
    const char* workspaceFile; // DevWorkspace/release_url.txt, or null
    const char* expected;
};

class ReleaseBaseOrder : public test::UpdateFixture,
                         public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ReleaseBaseOrder, FirstNonEmptySourceWins) {
    const SourceCase& row = GetParam();
    if (row.settings != nullptr) {
        writeFile(makerFolder() / "settings.ini", row.settings);
    }
    if (row.releaseFile != nullptr) {
        writeFile(makerFolder() / "release_url.txt", row.releaseFile);
    }
    if (row.workspaceFile != nullptr) {
        writeFile(workspace() / "release_url.txt", row.workspaceFile);
    }
    EXPECT_EQ(releaseBaseUrl(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseBaseOrder,
    ::testing::Values(SourceCase{"TunnelFirst", "[Updates]\nTunnelUrl=https://tunnel.example/ \n",
                                 "https://file.example\n", "https://ws.example\n",
                                 "https://tunnel.example/"},
                      SourceCase{"TunnelInOtherSectionIgnored",
                                 "[Feedback]\nTunnelUrl=https://t.example\n",
                                 "https://file.example \r\n", nullptr, "https://file.example"},
                      SourceCase{"ReleaseFileTrimmed", nullptr, "https://file.example/base \r\n",
                                 nullptr, "https://file.example/base"},
                      SourceCase{"EmptyReleaseFileFallsThrough", "[Updates]\nTunnelUrl=\n", " \r\n",
                                 "https://ws.example/dev\r\n", "https://ws.example/dev"},
                      SourceCase{"NothingConfigured", nullptr, nullptr, nullptr, ""}),
    test::CaseName{});

TEST_F(ReleaseBase, NoUserFolderMeansNoOverride) {
    writeFile(makerFolder() / "release_url.txt", "https://file.example\n");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(releaseBaseUrl(), "");
}

} // namespace
} // namespace vantor::update
