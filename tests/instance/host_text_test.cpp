#include "plugin/host_text.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

TEST(HostText, CutsAtTheLimitAndTerminates) {
    char buffer[8];
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {{"", ""},
                 {"Hz", "Hz"},
                 {"1234567", "1234567"},
                 {"12345678", "1234567"},
                 {"B4Mute-too-long", "B4Mute-"}};
    for (const auto& c : cases) {
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        copyHostText(buffer, c.text, sizeof buffer);
        EXPECT_STREQ(buffer, c.stored);
    }
    copyHostText(nullptr, "ignored", 8);
}

TEST(HostText, EveryCharacterAbove127BecomesOneSpace) {
    EXPECT_EQ(toHostCharacters("+3.0 dB"), "+3.0 dB");
    EXPECT_EQ(toHostCharacters("\xC2\xB1"
                               "3 dB"),
              " 3 dB"); // a two-byte character
    EXPECT_EQ(toHostCharacters("A\xE2\x80\x94"
                               "B"),
              "A B");                                     // a three-byte dash
    EXPECT_EQ(toHostCharacters("\xF0\x9F\x8E\x9B"), " "); // four bytes
}

} // namespace
} // namespace vantor::test
