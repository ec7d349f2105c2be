#include "case_names.h"
#include "update/version_rule.h"

#include <gtest/gtest.h>

namespace vantor::update {
namespace {

struct CompareCase {
    const char* name;
    const char* manifest;
    const char* installed;
    UpdateState expected;
};

class VersionComparison : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionComparison, FirstDifferingComponentDecides) {
    const CompareCase& row = GetParam();
    EXPECT_EQ(compareVersions(row.manifest, row.installed), row.expected);
}

constexpr UpdateState kNewer = UpdateState::UpdateAvailable;
constexpr UpdateState kCurrent = UpdateState::UpToDate;

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionComparison,
    ::testing::Values(CompareCase{"LeadingVBeatsLongerForm", "v1.3", "1.2.0", kNewer},
                      CompareCase{"SuffixIgnored", "1.2.0-beta", "1.2.0", kCurrent},
                      CompareCase{"Equal", "1.2.0", "1.2.0", kCurrent},
                      CompareCase{"NumericNotTextual", "1.10", "1.9.9", kNewer},
                      CompareCase{"UpperVAndSpaces", "V 2", "1.9", kNewer},
                      CompareCase{"Older", "1.1.9", "1.2.0", kCurrent},
                      CompareCase{"EmptyRunIsZero", "1..1", "1.0.0", kNewer},
                      CompareCase{"EmptyManifestVersion", "", "1.2.0", kCurrent},
                      CompareCase{"FourthComponentIgnored", "1.2.0.9", "1.2.0", kCurrent},
                      CompareCase{"HugeRunStaysLargest", "99999999999999", "2147483647", kCurrent}),
    test::CaseName{});

TEST(VersionComponents, ReadsUpToThreeRunsOfDigits) {
    EXPECT_EQ(versionComponents("v1.2.3"), (VersionComponents{1, 2, 3}));
    EXPECT_EQ(versionComponents("7"), (VersionComponents{7, 0, 0}));
    EXPECT_EQ(versionComponents("2.x.5"), (VersionComponents{2, 0, 0}));
}

struct ManifestStateCase {
    const char* name;
    uint32_t build;
    const char* version;
    UpdateState expected;
};

class ManifestState : public ::testing::TestWithParam<ManifestStateCase> {};

TEST_P(ManifestState, BuildFirstThenVersionAgainstTheInstallation) {
    const ManifestStateCase& row = GetParam();
    EXPECT_EQ(stateForManifest(row.build, row.version, 20261202, "1.2.0"), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestState,
    ::testing::Values(ManifestStateCase{"NewerBuild", 20261203, "1.2.0", kNewer},
                      ManifestStateCase{"SameBuild", 20261202, "1.2.0", kCurrent},
                      ManifestStateCase{"LowerBuildHigherVersion", 1, "1.3.0", kNewer},
                      ManifestStateCase{"LowerBuildLowerVersion", 1, "1.1.0", kCurrent}),
    test::CaseName{});

} // namespace
} // namespace vantor::update
