#include "case_names.h"
#include "update/json_member.h"

#include <gtest/gtest.h>

namespace vantor::update {
namespace {

struct ScanCase {
    const char* name;
    const char* text;
    const char* member;
    JsonKind kind;
    const char* expected; // "" for not found
};

class JsonMemberScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(JsonMemberScan, FindsTheMemberOnTheObjectsOwnLevel) {
    const ScanCase& row = GetParam();
    EXPECT_EQ(findJsonMember(row.text, row.member, row.kind), row.expected);
}

constexpr JsonKind S = JsonKind::String;
constexpr JsonKind O = JsonKind::Object;
constexpr JsonKind R = JsonKind::Raw;

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMemberScan,
    ::testing::Values(
        ScanCase{"LeadingWhitespace", " \t\r\n{\"a\":1}", "a", R, "1"},
        ScanCase{"NotAnObject", "[{\"a\":1}]", "a", R, ""}, ScanCase{"EmptyText", "", "a", R, ""},
        ScanCase{"MissingMember", "{\"b\":1}", "a", R, ""},
        ScanCase{"LongerNameIsNoMatch", "{\"ab\":1,\"a\":2}", "a", R, "2"},
        ScanCase{"NestedObjectBefore", "{\"x\":{\"a\":{\"b\":\"}\"}},\"a\":\"hit\"}", "a", S,
                 "hit"},
        ScanCase{"ArraysBefore", "{\"x\":[1,[2,3],{\"a\":4},\"]\"],\"a\":\"hit\"}", "a", S, "hit"},
        ScanCase{"CommasAndBracesInStringBefore", "{\"x\":\"a,b}c{\",\"a\":\"hit\"}", "a", S,
                 "hit"},
        ScanCase{"EscapedQuotesBefore", R"({"x":"say \"a\": 1, }","a":"hit"})", "a", S, "hit"},
        ScanCase{"EscapedBackslashEndsString", R"({"x":"c:\\","a":"hit"})", "a", S, "hit"},
        ScanCase{"EscapesKeptAsWritten", R"({"a":"line\nnext \"q\""})", "a", S,
                 R"(line\nnext \"q\")"},
        ScanCase{"ObjectWithBraces", "{\"a\": { \"b\" : 1 } , \"c\":2}", "a", O, "{ \"b\" : 1 }"},
        ScanCase{"RawTrimsTrailingSpace", "{\"a\":  123  \n}", "a", R, "123"},
        ScanCase{"RawKeepsQuotes", "{\"a\":\"7\"}", "a", R, "\"7\""},
        ScanCase{"StringKindRefusesNumber", "{\"a\":7}", "a", S, ""},
        ScanCase{"ObjectKindRefusesString", "{\"a\":\"{}\"}", "a", O, ""},
        ScanCase{"FirstMemberOfNameDecides", "{\"a\":1,\"a\":\"s\"}", "a", S, ""},
        ScanCase{"TextEndsInsideValue", "{\"a\":\"x\"", "a", S, ""},
        ScanCase{"TextEndsInsideString", "{\"a\":\"x}", "a", S, ""},
        ScanCase{"ClosingMoreThanOpened", "{\"x\":],\"a\":1}", "a", R, ""},
        ScanCase{"EmptyValue", "{\"a\":,\"b\":1}", "a", R, ""},
        ScanCase{"MissingColon", "{\"a\" 1}", "a", R, ""},
        ScanCase{"UnclosedName", "{\"a", "a", R, ""},
        ScanCase{"ObjectEndsBeforeMember", "{\"b\":1}, \"a\":2", "a", R, ""},
        ScanCase{"NoValueAfterColon", "{\"a\":   ", "a", R, ""}),
    test::CaseName{});

// The depth counter follows the text's length: a million brackets open and close without it
// running out, and one bracket too many closed still ends the value.
TEST(JsonMemberDepth, DeepNestingBeforeTheMemberIsSkippedAndOverClosingIsRefused) {
    const std::size_t levels = 1'000'000;
    const std::string deep = std::string(levels, '[') + std::string(levels, ']');
    EXPECT_EQ(findJsonMember("{\"x\":" + deep + ",\"a\":\"hit\"}", "a", S), "hit");
    EXPECT_EQ(findJsonMember("{\"x\":" + deep + "],\"a\":\"hit\"}", "a", S), "");
}

} // namespace
} // namespace vantor::update
