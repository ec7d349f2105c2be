#include "case_names.h"
#include "diagnostics/json_escape.h"
#include "json_reader.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const EscapeCase& row, std::ostream* out) {
    *out << row.name;
}

class JsonEscapeTable : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscapeTable, EscapesReplacesOrDropsEachByte) {
    EXPECT_EQ(jsonEscape(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, JsonEscapeTable,
                         ::testing::Values(EscapeCase{"Printable", " ~AZaz09{}", " ~AZaz09{}"},
                                           EscapeCase{"Quote", "say \"hi\"", "say \\\"hi\\\""},
                                           EscapeCase{"Backslash", "C:\\dir\\", "C:\\\\dir\\\\"},
                                           EscapeCase{"LineFeed", "a\nb", "a\\nb"},
                                           EscapeCase{"CarriageReturnDropped", "a\r\nb", "a\\nb"},
                                           EscapeCase{"TabBecomesTwoSpaces", "a\tb", "a  b"},
                                           EscapeCase{"OtherControlBytesDropped",
                                                      std::string("a\0\x01\x1f\x7f"
                                                                  "b",
                                                                  6),
                                                      "ab"},
                                           EscapeCase{"HighBytesDropped", "caf\xc3\xa9 \xff!",
                                                      "caf !"},
                                           EscapeCase{"Empty", "", ""}),
                         test::CaseName());

TEST(JsonEscape, EveryByteValueGivesValidJsonString) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }
    std::string asString = "\"";
    asString += jsonEscape(everyByte);
    asString += '"';
    const auto parsed = test::parseJson(asString);
    ASSERT_TRUE(parsed.has_value());
    // In byte order: the tab's two spaces, the line feed, then printable ASCII.
    std::string printable = "  \n";
    for (int b = 0x20; b <= 0x7E; ++b) {
        printable += static_cast<char>(b);
    }
    EXPECT_EQ(parsed->text, printable);
}

} // namespace
} // namespace vantor::diagnostics
