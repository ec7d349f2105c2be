// Typing a value on real keyboard layouts: the virtual display's layout is switched with
// setxkbmap and the physical keys are pressed by keycode, so the keysyms the editor sees are
// those of a US or a French keyboard, Shift and NumLock included.

#include "window_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantor::test {
namespace {

// Keycodes of the evdev rules the virtual display starts with: the physical keys, whatever the
// layout prints on them.
constexpr uint8_t kNumberRowKey1 = 10; // then 2 to 9 and 0 up to keycode 19
constexpr uint8_t kUsCommaKey = 59;    // French ";", with "." above it
constexpr uint8_t kUsPeriodKey = 60;   // with ">" above it
constexpr uint8_t kReturnKey = 36;
constexpr uint8_t kNumLockKey = 77;
constexpr uint8_t kKeypad3 = 89;
constexpr uint8_t kKeypad5 = 84;
constexpr uint8_t kKeypadDecimal = 91;

constexpr uint8_t numberRowKey(int digit) {
    return static_cast<uint8_t>(digit == 0 ? kNumberRowKey1 + 9 : kNumberRowKey1 + digit - 1);
}

struct Press {
    uint8_t keycode;
    bool shifted;
};

struct TypingCase {
    const char* name;
    const char* layout;
    std::vector<Press> presses; // typed after a click on band 1's DRIVE, then Return
    float expected;
};

void PrintTo(const TypingCase& typing, std::ostream* out) {
    *out << typing.name;
}

bool useLayout(const char* layout) {
    const std::string command = std::string("setxkbmap -layout ") + layout;
    return std::system(command.c_str()) == 0;
}

class EditorKeyboard : public EditorWindowFixture,
                       public ::testing::WithParamInterface<TypingCase> {
protected:
    EditorKeyboard() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}

    // The display outlives the test: the next one starts on the layout it always had.
    void TearDown() override {
        EXPECT_TRUE(useLayout("us"));
        EditorWindowFixture::TearDown();
    }
};

TEST_P(EditorKeyboard, NumberKeysTypeTheirDigitWhateverShiftOrLayout) {
    const TypingCase& typing = GetParam();
    ASSERT_TRUE(useLayout(typing.layout));
    module.setParameter(kBandOneDrive, 0.25f);
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);

    host.click(editor, kDriveKnobX, kDriveKnobY, 1);
    for (const Press& press : typing.presses) {
        host.tapKeycode(press.keycode, press.shifted);
    }
    host.tapKeycode(kReturnKey, false);
    idleFor(kSettleMs);

    EXPECT_NEAR(module.parameter(kBandOneDrive), typing.expected, 1e-4f);
}

const TypingCase kTypingCases[] = {
    {"UsShiftHeldThroughout",
     "us",
     {{numberRowKey(4), true},
      {numberRowKey(2), true},
      {kUsPeriodKey, true},
      {numberRowKey(5), true}},
     0.425f},
    // The unshifted French number row prints "'", "-" and "(" on the keys of 4, 6 and 5; its
    // "." is Shift and the key where US keyboards have their comma.
    {"FrenchUnshiftedNumberRow",
     "fr",
     {{numberRowKey(4), false},
      {numberRowKey(6), false},
      {kUsCommaKey, true},
      {numberRowKey(5), false}},
     0.465f},
    {"FrenchShiftedNumberRow", "fr", {{numberRowKey(3), true}, {numberRowKey(0), true}}, 0.30f},
    {"FrenchKeypadWithNumLock",
     "fr",
     {{kNumLockKey, false},
      {kKeypad3, false},
      {kKeypad5, false},
      {kKeypadDecimal, false},
      {kKeypad5, false},
      {kNumLockKey, false}},
     0.355f},
};

std::string caseName(const ::testing::TestParamInfo<TypingCase>& typing) {
    return typing.param.name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditorKeyboard, ::testing::ValuesIn(kTypingCases), caseName);

} // namespace
} // namespace vantor::test
