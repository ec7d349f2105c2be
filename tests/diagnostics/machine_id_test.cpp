#include "case_names.h"
#include "diagnostics/machine_id.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

// Expected ids computed apart from this code base (a few lines of Python over the same salt,
// FNV-1a, the golden-ratio mix and the SplitMix64 finaliser).
struct IdCase {
    const char* name;
    MachineFacts facts;
    const char* expected;
};

void PrintTo(const IdCase& row, std::ostream* out) {
    *out << row.name;
}

class MachineIdFormula : public ::testing::TestWithParam<IdCase> {};

TEST_P(MachineIdFormula, MatchesIndependentComputation) {
    EXPECT_EQ(computeMachineId(GetParam().facts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MachineIdFormula,
    ::testing::Values(
        IdCase{"SaltAlone", {}, "6f48ccf9d5f4da06a8624537"},
        IdCase{"GuidOnly",
               {"3d1219c7c4c5404aaa1f6d2a48adfda4", std::nullopt},
               "dab45c0a4b507879a2d16a9b"},
        IdCase{"GuidAndSerial",
               {"3d1219c7c4c5404aaa1f6d2a48adfda4", 0x0000ABCDu},
               "0eea10f41e03f523a0e44001"},
        IdCase{"SerialOnlyUpperCaseHex", {std::nullopt, 0xDEADBEEFu}, "c32bebf949937b8dd6b1326d"},
        IdCase{"SerialPaddedToEightDigits",
               {"0f0e0d0c0b0a09080706050403020100", 1u},
               "595907f490a834cdfa9843fa"},
        // An id text too long for its buffer is left out, as if unreadable.
        IdCase{"OverlongGuidLeftOut",
               {std::string(127, 'a'), std::nullopt},
               "6f48ccf9d5f4da06a8624537"}),
    test::CaseName());

TEST(MachineId, DifferentGuidsGiveDifferentIds) {
    EXPECT_NE(computeMachineId({"3d1219c7c4c5404aaa1f6d2a48adfda4", 7u}),
              computeMachineId({"3d1219c7c4c5404aaa1f6d2a48adfda5", 7u}));
}

TEST(MachineId, ThisMachineGivesTheSameTwentyFourHexDigitsEveryTime) {
    const std::string first = computeMachineId();
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(computeMachineId(), first);
    EXPECT_EQ(computeMachineId(readMachineFacts()), first);
}

} // namespace
} // namespace vantor::diagnostics
