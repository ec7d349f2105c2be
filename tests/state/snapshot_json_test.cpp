/*
 * Checks the JSON text built from a sample rate, a preset name and the parameter values. Exact
 * fragments pin down member order, number format and escaping, and a small recursive reader then
 * confirms that the whole text is well formed. The reader matters most for awkward names and
 * non-finite values, where the test asks for valid output without fixing the exact text.
 */
#include "fake_programs.h"
#include "state/snapshot_json.h"

#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

using Values = std::array<float, model::kParameterCount>;

// A small strict JSON reader: true when `text` is exactly one valid JSON value.
class JsonChecker {
public:
    // Only a view is kept, so the checked string has to outlive the checker.
    explicit JsonChecker(std::string_view text) : text_(text) {}
    // Starting again from 0 makes repeated calls give the same answer. The end test rejects text
    // with something left over after the value.
    bool valid() {
        pos_ = 0;
        return value() && pos_ == text_.size();
    }

private:
    // Chooses by the first character without consuming it. Anything but an object or a string goes
    // to number(), so whitespace, arrays and bare words such as nan or inf fail there for want of
    // a digit.
    bool value() {
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if (c == '{') {
            return object();
        }
        if (c == '"') {
            return string();
        }
        return number();
    }
    bool object() {
        ++pos_;
        // The empty object is handled before the loop because the loop demands a key. That same
        // demand rejects a trailing comma: after ',' the next round needs a quote and finds '}'.
        if (peek('}')) {
            ++pos_;
            return true;
        }
        while (true) {
            if (!string() || !peek(':')) {
                return false;
            }
            ++pos_;
            if (!value()) {
                return false;
            }
            if (peek('}')) {
                ++pos_;
                return true;
            }
            if (!peek(',')) {
                return false;
            }
            ++pos_;
        }
    }
    bool string() {
        if (!peek('"')) {
            return false;
        }
        ++pos_;
        while (pos_ < text_.size()) {
            // As a signed char, a UTF-8 byte such as 0xc3 would be negative and fail the
            // control-character test below; unsigned, it passes.
            const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (pos_ >= text_.size()) {
                    return false;
                }
                const char e = text_[pos_++];
                if (e == 'u') {
                    // Checking for all four digits at once lets the loop below read without a
                    // bounds test.
                    if (pos_ + 4 > text_.size()) {
                        return false;
                    }
                    for (int i = 0; i < 4; ++i) {
                        if (!std::isxdigit(static_cast<unsigned char>(text_[pos_++]))) {
                            return false;
                        }
                    }
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool number() {
        const size_t start = pos_;
        if (peek('-')) {
            ++pos_;
        }
        // A leading zero stands alone. In "01" the 1 stays unread, and the caller then fails
        // because it expects a comma, a brace or the end. "-0" is accepted, which the snapshot
        // test relies on.
        if (peek('0')) {
            ++pos_;
        } else if (!digits()) {
            return false;
        }
        if (peek('.')) {
            ++pos_;
            if (!digits()) {
                return false;
            }
        }
        if (peek('e') || peek('E')) {
            ++pos_;
            if (peek('+') || peek('-')) {
                ++pos_;
            }
            if (!digits()) {
                return false;
            }
        }
        return pos_ > start;
    }
    // Takes as many digits as there are and fails when there is none, which rules out "1." and
    // "1e".
    bool digits() {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }
    // Looks without advancing and is false at the end of the text, so callers need no bounds check
    // but must move pos_ themselves after a match.
    bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    std::string_view text_;
    size_t pos_ = 0;
};

TEST(JsonEscape, QuotesBackslashesAndControlCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Init", "Init"},
        {"Say \"hi\"", "Say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"line\nbreak\r", "line\\nbreak\\r"},
        {std::string("\x01\x1f", 2), "\\u0001\\u001f"},
        {std::string("nul\0end", 7), "nul\\u0000end"},
        {"\b\f", "\\b\\f"},
        {"/ and \x7f stay", "/ and \x7f stay"},
        {"caf\xc3\xa9", "caf\xc3\xa9"}, // UTF-8 passes unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state::jsonEscape(c.in), c.out) << c.in;
    }
}

// Numbers have six significant digits without trailing zeros: 0.48149985 rounds to 0.481500 and
// prints as 0.4815. Values below 0.0001 switch to an exponent, as 1e-05 shows, and negative zero
// keeps its sign.
TEST(SnapshotJson, MembersInOrderWithGeneralNumbers) {
    Values values = fake::initValues();
    values[model::kXOver2] = 0.48149985f;
    values[model::kInGain] = 0.0001f;
    values[model::kAllDrv] = 1e-05f;
    values[model::kMasterMix] = -0.0f;
    const std::string json = state::buildSnapshotJson(48000.0f, "01 Init 4-Band Clean", values);
    const std::string start =
        "{\"plugin\":\"VantorDrive\",\"version\":\"1.2.0\",\"sampleRate\":48000,"
        "\"preset\":\"01 Init 4-Band Clean\",\"p0\":";
    EXPECT_EQ(json.compare(0, start.size(), start), 0) << json;
    EXPECT_NE(json.find(",\"p1\":0.4815,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p3\":0.0001,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p4\":1e-05,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p5\":1,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p9\":-0,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p10\":0.6,"), std::string::npos) << json;
    EXPECT_NE(json.find(",\"p29\":0.09375,"), std::string::npos) << json;
    const std::string end = ",\"p46\":0}";
    // Guards the subtraction below, which is unsigned and would wrap to a huge position if the
    // text were shorter than the ending.
    ASSERT_GE(json.size(), end.size());
    EXPECT_EQ(json.substr(json.size() - end.size()), end);
    // No whitespace outside the name.
    const std::string name = "01 Init 4-Band Clean";
    // The preset name contains spaces of its own, so it is cut out of a copy before looking for
    // whitespace.
    std::string structure = json;
    structure.erase(structure.find(name), name.size());
    EXPECT_EQ(structure.find_first_of(" \t\r\n"), std::string::npos) << structure;
    size_t position = 0;
    for (int id = 0; id < model::kParameterCount; ++id) {
        const std::string key = "\"p" + std::to_string(id) + "\":";
        // Each search starts behind the previous key, so a member out of order is not found. The
        // closing quote and colon in the key keep p1 from matching p10.
        const size_t found = json.find(key, position);
        ASSERT_NE(found, std::string::npos) << key;
        position = found + key.size();
    }
    EXPECT_TRUE(JsonChecker(json).valid()) << json;
}

TEST(SnapshotJson, StaysValidForAnyNameAndRate) {
    const std::string names[] = {
        "Init", "He said \"loud\"", "back\\slash", "new\nline", std::string("\x01\x02\x1f", 3), ""};
    for (const std::string& name : names) {
        const std::string json = state::buildSnapshotJson(44100.0f, name, fake::initValues());
        EXPECT_TRUE(JsonChecker(json).valid()) << json;
        EXPECT_NE(json.find("\"sampleRate\":44100,"), std::string::npos);
    }
    EXPECT_NE(state::buildSnapshotJson(44100.0f, "He said \"loud\"", fake::initValues())
                  .find("\"preset\":\"He said \\\"loud\\\"\""),
              std::string::npos);
    // JSON has no notation for NaN or infinity, so writing them as such would make the checker
    // fail. The rate is made NaN in the first call as well; the later calls show that a good rate
    // still prints normally beside bad values.
    Values odd = fake::initValues();
    odd[0] = std::numeric_limits<float>::quiet_NaN();
    odd[1] = std::numeric_limits<float>::infinity();
    const std::string json =
        state::buildSnapshotJson(std::numeric_limits<float>::quiet_NaN(), "Init", odd);
    EXPECT_TRUE(JsonChecker(json).valid()) << json;
    EXPECT_NE(state::buildSnapshotJson(96000.0f, "Init", odd).find("\"sampleRate\":96000,"),
              std::string::npos);
    // With six significant digits, a million no longer fits the plain form and turns into 1e+06,
    // which is still a valid JSON number.
    EXPECT_NE(state::buildSnapshotJson(1e6f, "Init", odd).find("\"sampleRate\":1e+06,"),
              std::string::npos);
}

} // namespace
} // namespace vantor
