/*
 * Checks the text form of saved plug-in state in both directions: numbers to their shortest text,
 * whole chunks built from a program and its values, and chunks parsed back or refused. Input
 * reaches the parser mainly through parseText, which hands over an exact-size buffer, while
 * valuesText and uniformValues produce bodies that the cases then cut, extend or patch by
 * character position. Comparisons that must be exact go through sameBits. The last test covers
 * version 1 chunks, whose engine selectors are rescaled on loading while version 2 values are
 * taken unchanged.
 */
#include "fake_programs.h"
#include "model/parameter_mapping.h"
#include "state/state_chunk.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>

namespace vantor {
namespace {

// Program numbers 0 to 71 are valid with this count, so 71 and 72 are the two sides of the upper
// bound in the tests below.
constexpr int kPrograms = 72;
using Values = std::array<float, model::kParameterCount>;

std::optional<state::ChunkContents> parseText(const std::string& text,
                                              int programCount = kPrograms) {
    // An exact-size heap copy, so that a read past the end is caught by the sanitizers and the
    // parser cannot lean on a terminating zero.
    std::unique_ptr<char[]> copy(new char[text.size() == 0 ? 1 : text.size()]);
    // An empty text copies zero bytes here, so the parser gets a non-null pointer with length 0.
    // That is a different case from the null pointer tested in NullDataAndProgramCount.
    std::memcpy(copy.get(), text.data(), text.size());
    return state::parseStateChunk(copy.get(), text.size(), programCount);
}

// Writes the values in the builder's own number format, each followed by a comma. With
// trailingComma false only the last comma is left out, which gives the second accepted ending of a
// chunk.
std::string valuesText(const Values& values, bool trailingComma = true) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        text += state::formatChunkValue(values[i]);
        if (trailingComma || i + 1 < values.size()) {
            text += ',';
        }
    }
    return text;
}

// The tests mostly pass 0.5, because each value then takes exactly the four characters "0.5,".
// Several of them rely on that width when they replace leading values with substr(4) or
// substr(12).
Values uniformValues(float v) {
    Values values;
    values.fill(v);
    return values;
}

// Compares representations, since == would treat -0 and 0 as equal and would hide a lost sign.
bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Each case is decided by length. 0.0001 takes six characters in fixed form and five as 1e-04, so
// the exponent wins; 0.00015 takes seven both ways, so fixed is kept. The limits cases cover the
// smallest subnormal and the smallest normal float.
TEST(ChunkValueText, ShortestFixedUnlessExponentIsShorter) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.6f, "0.6"},
        {0.03125f, "0.03125"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.5f, "0.5"},
        {0.001f, "0.001"}, // same length as 1e-03: fixed wins the tie
        {0.0001f, "1e-04"},
        {0.00001f, "1e-05"},
        {0.000015f, "1.5e-05"},
        {0.00015f, "0.00015"}, // 7 characters either way: fixed
        {0.48149985f, "0.48149985"},
        {0.1f, "0.1"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {0.999999940395f, "0.99999994"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state::formatChunkValue(c.v), c.text) << c.v;
    }
}

TEST(ChunkValueText, ReadsBackBitForBitWithTheFewestDigits) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Non-negative floats sort in the same order as their bit patterns and 0x3f800000 is 1.0f, so
    // an integer draw up to that bound reaches zero, the subnormals and 1 itself.
    std::uniform_int_distribution<uint32_t> bits(0, 0x3f800000u); // every float in 0..1
    for (int i = 0; i < 20000; ++i) {
        // Uniform draws fall mostly in the top few exponents, half of them above 0.5. Drawing bit
        // patterns on the odd rounds spreads the samples over the exponents, so very small values
        // are tested as well.
        const float v = (i % 2 == 0) ? unit(random) : std::bit_cast<float>(bits(random));
        const std::string text = state::formatChunkValue(v);
        const float back = std::strtof(text.c_str(), nullptr);
        ASSERT_TRUE(sameBits(back, v)) << text;
        // No form with fewer significant digits reads back: check against %.*g forms.
        for (int digits = 1; digits < 9; ++digits) {
            char shorter[64];
            // The %e form prints one digit before the point and digits - 1 after it, so exactly
            // `digits` significant ones. The loop stops at 8 because nine digits are enough to
            // restore any float, so a value that needs nine has no shorter form to compare with.
            std::snprintf(shorter, sizeof shorter, "%.*e", digits - 1, static_cast<double>(v));
            if (sameBits(std::strtof(shorter, nullptr), v)) {
                // A form with `digits` digits reads back, so ours has at most that many.
                size_t significant = 0;
                // Zeros before the first nonzero digit only place the point and are not
                // significant: "0.03125" counts as 4. The exponent is cut off first so that its
                // digits are not counted; without an 'e', find returns npos and the whole text is
                // kept.
                bool leading = true;
                const std::string mantissa = text.substr(0, text.find('e'));
                for (const char c : mantissa) {
                    if (c >= '1' && c <= '9') {
                        leading = false;
                    }
                    if (c >= '0' && c <= '9' && !leading) {
                        ++significant;
                    }
                }
                ASSERT_LE(significant, static_cast<size_t>(digits)) << text;
                // The first digit count that reads back is the smallest one and so the strictest
                // bound; larger counts would add nothing.
                break;
            }
        }
    }
}

// Pins the text of program 0 from both ends. The tail holds 44 values, which with the three in the
// middle makes the full 47. The three are only counted by their commas, so their exact numbers are
// not fixed here.
TEST(StateChunk, InitTextMatchesTheDocumentedForm) {
    const std::string text = state::buildStateChunk(0, fake::initValues());
    const std::string prefix = "VANTORDRIVE_V2:0:";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    const std::string tail =
        "0.5,0.5,1,1,0,1,1,0.6,0.03125,0,0.5,0.5,1,0.6,0,0,0,0.03125,0,0.5,0.5,1,0.6,0.5,0,0,"
        "0.09375,0,0.5,0.5,1,0.6,0.5,0,0,0.03125,0,0.5,0.5,1,0.6,0.5,0,0,";
    // Must stop the test on failure, because the unsigned subtraction in the next line would wrap
    // for a text shorter than the tail.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Three crossover values sit between the program and the tail.
    const std::string middle =
        text.substr(prefix.size(), text.size() - prefix.size() - tail.size());
    EXPECT_EQ(std::count(middle.begin(), middle.end(), ','), 3) << middle;
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// Uses bit comparison so that -0 and subnormals must survive the trip too. Over 200 trials the
// program number runs through all 72 values.
TEST(StateChunk, RoundTripIsBitExact) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float special[] = {-0.0f,
                             0.0f,
                             1.0f,
                             1e-05f,
                             0.001f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min() / 3.0f,
                             std::nextafter(1.0f, 0.0f),
                             std::nextafter(0.5f, 1.0f)};
    for (int trial = 0; trial < 200; ++trial) {
        Values values;
        for (size_t i = 0; i < values.size(); ++i) {
            // Every fourth slot takes a special value. As 4 and 9 share no factor, successive
            // picks step through all nine entries, and 47 slots are enough to meet each one in
            // every trial. Adding the trial number shifts which slots get them.
            values[i] =
                (trial + i) % 4 == 0 ? special[(trial + i) % std::size(special)] : unit(random);
        }
        const int program = trial % kPrograms;
        const std::string text = state::buildStateChunk(program, values);
        const std::optional<state::ChunkContents> back = parseText(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(back->program, program);
        for (size_t i = 0; i < values.size(); ++i) {
            ASSERT_TRUE(sameBits(back->values[i], values[i])) << "id " << i << " in " << text;
        }
    }
}

// The parser refuses NaN, infinities and anything outside 0..1, so the builder has to replace them
// before writing. Finite values are clamped to the nearer end, while NaN and positive infinity
// both become 0, so infinity does not turn into 1.
TEST(StateChunk, WritesOnlyLoadableValues) {
    Values values = uniformValues(0.25f);
    values[0] = std::numeric_limits<float>::quiet_NaN();
    values[1] = std::numeric_limits<float>::infinity();
    values[2] = 7.0f;
    values[3] = -2.0f;
    const std::optional<state::ChunkContents> back = parseText(state::buildStateChunk(3, values));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->values[0], 0.0f);
    EXPECT_EQ(back->values[1], 0.0f);
    EXPECT_EQ(back->values[2], 1.0f);
    EXPECT_EQ(back->values[3], 0.0f);
    EXPECT_EQ(back->values[4], 0.25f);
}

TEST(StateChunk, AcceptedForms) {
    const Values values = uniformValues(0.5f);
    const std::string body = valuesText(values);
    EXPECT_TRUE(parseText("VANTORDRIVE_V2:0:" + body));
    EXPECT_TRUE(parseText("VANTORDRIVE_V2:71:" + body));
    EXPECT_TRUE(parseText("VANTORDRIVE_V2:5:" + valuesText(values, false))); // no trailing comma
    EXPECT_TRUE(parseText("VANTORDRIVE_V2:007:" + body));
    EXPECT_TRUE(
        parseText("VANTORDRIVE_V2:0:" + std::string("5e-1,") + valuesText(values).substr(4)));
    // The three new values replace the first three "0.5," groups, 12 characters, which keeps the
    // count at 47. They cover a small exponent form, a capital E and an exponent on zero.
    const std::optional<state::ChunkContents> exponent =
        parseText("VANTORDRIVE_V2:0:1e-05,1E0,0.0e0," + body.substr(12));
    ASSERT_TRUE(exponent.has_value());
    EXPECT_EQ(exponent->values[0], 1e-05f);
    EXPECT_EQ(exponent->values[1], 1.0f);
    EXPECT_EQ(exponent->values[2], 0.0f);
    const std::optional<state::ChunkContents> v2 = parseText("VANTORDRIVE_V2:9:" + body);
    ASSERT_TRUE(v2.has_value());
    EXPECT_EQ(v2->program, 9);
    EXPECT_EQ(v2->values[11], 0.5f); // version 2 engines are taken as they are
}

// Each case differs from an acceptable chunk in one respect where possible, so that a refusal
// points at the rule named in `why`.
TEST(StateChunk, RejectedForms) {
    const std::string body = valuesText(uniformValues(0.5f));
    const std::string head = "VANTORDRIVE_V2:1:";
    std::string body46, body48 = body + "0.5,";
    for (int i = 0; i < 46; ++i) {
        body46 += "0.5,";
    }
    // Builds a chunk with program 1 in which the value at `index` is replaced by raw text and the
    // others stay 0.5. The text is inserted unchecked, so it can hold spaces, letters or a zero
    // byte.
    auto replaceValue = [&](size_t index, const std::string& with) {
        Values values = uniformValues(0.5f);
        std::string text;
        for (size_t i = 0; i < values.size(); ++i) {
            text += (i == index ? with : state::formatChunkValue(values[i])) + ",";
        }
        return head + text;
    };
    // The text is a std::string because two cases contain a zero byte, which would end a plain C
    // string early.
    struct Case {
        const char* why;
        std::string text;
    };
    // Several entries sit right at a limit: 72 is the first program out of range, 2147483648 is
    // one above the largest 32-bit int, and 1.0000001 rounds to the next float above 1. 1e39 is a
    // well-formed number but larger than a float can hold.
    const Case cases[] = {
        {"empty", ""},
        {"14 bytes", "VANTORDRIVE_V2"},
        {"header only", "VANTORDRIVE_V2:"},
        {"other version", "VANTORDRIVE_V3:1:" + body},
        {"lower case", "vantordrive_V2:1:" + body},
        {"last header character", "VANTORDRIVE_V2;1:" + body},
        {"no program", "VANTORDRIVE_V2::" + body},
        {"program 72", "VANTORDRIVE_V2:72:" + body},
        {"negative program", "VANTORDRIVE_V2:-1:" + body},
        {"plus program", "VANTORDRIVE_V2:+1:" + body},
        {"overflowing program", "VANTORDRIVE_V2:2147483648:" + body},
        {"huge program", "VANTORDRIVE_V2:99999999999999999999:" + body},
        {"lowest int program", "VANTORDRIVE_V2:-2147483648:" + body},
        {"program without colon", "VANTORDRIVE_V2:1," + body},
        {"program at the end", "VANTORDRIVE_V2:1"},
        {"colon at the end", "VANTORDRIVE_V2:1:"},
        {"space before program", "VANTORDRIVE_V2: 1:" + body},
        {"46 values", head + body46},
        {"48 values", head + body48},
        {"space after a comma", replaceValue(3, " 0.5")},
        {"space before a comma", replaceValue(3, "0.5 ")},
        {"plus sign", replaceValue(0, "+0.5")},
        {"above one", replaceValue(10, "1.5")},
        {"just above one", replaceValue(10, "1.0000001")},
        {"below zero", replaceValue(46, "-0.1")},
        {"inf", replaceValue(5, "inf")},
        {"nan", replaceValue(5, "nan")},
        {"-nan", replaceValue(5, "-nan")},
        {"out of float range", replaceValue(5, "1e39")},
        {"empty value", replaceValue(20, "")},
        {"letters", replaceValue(20, "abc")},
        {"hex", replaceValue(20, "0x1")},
        {"semicolon separator", replaceValue(20, "0.5;0.5")},
        {"trailing garbage", head + body + "x"},
        {"trailing newline", head + body + "\n"},
        {"trailing zero byte", head + body + std::string(1, '\0')},
        {"two trailing commas", head + body + ","},
        {"zero byte inside", replaceValue(7, std::string("0.5\0", 4))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseText(c.text).has_value()) << c.why << ": " << c.text;
    }
}

TEST(StateChunk, SizeLimits) {
    // A valid text padded with zeros in the fraction to exactly the limit is read; one byte more
    // is refused before parsing.
    const Values values = uniformValues(0.5f);
    // This text is 17 characters of header and program plus 47 times 4, so 205 bytes. The padding
    // fills the rest up to kChunkMaxBytes and leaves the value at 0.5.
    const std::string base = "VANTORDRIVE_V2:0:" + valuesText(values);
    const size_t padding = state::kChunkMaxBytes - base.size();
    std::string atLimit =
        "VANTORDRIVE_V2:0:0.5" + std::string(padding, '0') + "," + valuesText(values).substr(4);
    ASSERT_EQ(atLimit.size(), state::kChunkMaxBytes);
    EXPECT_TRUE(parseText(atLimit).has_value());
    std::string overLimit =
        "VANTORDRIVE_V2:0:0.5" + std::string(padding + 1, '0') + "," + valuesText(values).substr(4);
    // The two texts differ by a single zero that does not change any value, so only the length can
    // explain the refusal.
    ASSERT_EQ(overLimit.size(), state::kChunkMaxBytes + 1);
    EXPECT_FALSE(parseText(overLimit).has_value());
}

// Calls the parser directly for the null case, as parseText always supplies a buffer. A program
// count of 0 leaves no valid program, not even 0; with a count of 4, program 3 is the last one
// accepted.
TEST(StateChunk, NullDataAndProgramCount) {
    const std::string text = state::buildStateChunk(0, uniformValues(0.5f));
    EXPECT_FALSE(state::parseStateChunk(nullptr, text.size(), kPrograms).has_value());
    EXPECT_FALSE(parseText(text, 0).has_value());
    EXPECT_FALSE(parseText(state::buildStateChunk(4, uniformValues(0.5f)), 4).has_value());
    EXPECT_TRUE(parseText(state::buildStateChunk(3, uniformValues(0.5f)), 4).has_value());
}

TEST(StateChunk, NeverReadsPastTheLength) {
    // Every prefix of a valid text is parsed from an exact-size buffer; only the full text and
    // the one without its final comma are whole.
    const std::string text = state::buildStateChunk(12, fake::initValues());
    for (size_t length = 0; length <= text.size(); ++length) {
        // Works because the last init value is the single character "0": cutting it off leaves 46
        // values. A last value such as "0.5" would still read as a complete number when shortened
        // to "0".
        const bool whole = length == text.size() || length == text.size() - 1;
        EXPECT_EQ(parseText(text.substr(0, length)).has_value(), whole) << length;
    }
}

// Version 1 divides the engine range into 8 steps, version 2 into 16. Loading finds the old step
// and stores the centre of the same step on the new scale: 0.5 is step 4 of 8 and becomes 4.5 / 16
// = 0.28125, while 1.0 belongs to the last step, 7, and becomes 7.5 / 16 = 0.46875. These results
// are exact in binary, so plain equality is enough.
TEST(StateChunk, VersionOneEnginesMoveToTheSixteenStepScale) {
    Values values = uniformValues(0.5f);
    values[model::bandParameter(0, model::kSlotTyp)] = 0.5f;
    values[model::bandParameter(1, model::kSlotTyp)] = 1.0f;
    values[model::bandParameter(2, model::kSlotTyp)] = 0.0f;
    values[model::bandParameter(3, model::kSlotTyp)] = 0.3f; // step 2 of 8
    values[model::bandParameter(0, model::kSlotDrv)] = 0.3f;
    const std::optional<state::ChunkContents> back =
        parseText("VANTORDRIVE_V1:2:" + valuesText(values));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->program, 2);
    EXPECT_EQ(back->values[model::bandParameter(0, model::kSlotTyp)], 0.28125f);
    EXPECT_EQ(model::engineIndex(back->values[model::bandParameter(0, model::kSlotTyp)], 16),
              4); // WAVEFOLD
    EXPECT_EQ(back->values[model::bandParameter(1, model::kSlotTyp)], 0.46875f);
    EXPECT_EQ(model::engineIndex(back->values[model::bandParameter(1, model::kSlotTyp)], 16),
              7); // SUB SLAM
    EXPECT_EQ(back->values[model::bandParameter(2, model::kSlotTyp)], 0.03125f);
    EXPECT_EQ(back->values[model::bandParameter(3, model::kSlotTyp)], 0.15625f);
    // Only the engine selectors change.
    EXPECT_EQ(back->values[model::bandParameter(0, model::kSlotDrv)], 0.3f);
    EXPECT_EQ(back->values[model::kXOver1], 0.5f);
    for (int n = 0; n < 8; ++n) {
        Values old = uniformValues(0.5f);
        // Takes the centre of each old step, so the index is not in doubt through rounding: step 3
        // is 0.4375 and must still select engine 3 after loading.
        old[model::bandParameter(2, model::kSlotTyp)] = (static_cast<float>(n) + 0.5f) / 8.0f;
        const std::optional<state::ChunkContents> converted =
            parseText("VANTORDRIVE_V1:0:" + valuesText(old));
        ASSERT_TRUE(converted.has_value());
        EXPECT_EQ(
            model::engineIndex(converted->values[model::bandParameter(2, model::kSlotTyp)], 16), n);
    }
    // The same malformed forms fail in version 1 too.
    EXPECT_FALSE(parseText("VANTORDRIVE_V1:72:" + valuesText(values)).has_value());
}

} // namespace
} // namespace vantor
