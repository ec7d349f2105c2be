// The checks of the report's validity are only as strict as this reader: it must refuse what a
// JSON parser refuses.
#include "json_reader.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

TEST(JsonReader, RefusesInvalidText) {
    for (const char* text :
         {"", "{", "{\"a\":1,}", "[1,]", "{\"a\" 1}", "\"tab\there\"", "\"bad \\q escape\"",
          "\"open", "{\"a\":1}}", "01", "{} {}", "{\"a\":tru}", "\"\\u12g4\""}) {
        EXPECT_FALSE(parseJson(text).has_value()) << text;
    }
}

TEST(JsonReader, ReadsMembersInOrderWithDecodedStrings) {
    const auto value =
        parseJson(" {\"b\": \"x\\\"\\\\\\n\", \"a\": [1, -2.5e3, true, null], \"c\": {}} ");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->memberNames(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(value->member("b")->text, "x\"\\\n");
    EXPECT_EQ(value->member("a")->items.size(), 4u);
    EXPECT_EQ(value->member("a")->items[1].number, -2500.0);
    EXPECT_EQ(value->member("c")->kind, JsonValue::Kind::Object);
}

} // namespace
} // namespace vantor::test
