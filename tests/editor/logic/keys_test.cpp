// Typed value entry from the editor window's virtual keys and from the host's key path, and the
// expiry of an abandoned entry.

#include "editor/virtual_key_entry.h"
#include "logic_fixture.h"
#include "plugin/dispatcher.h"
#include "shield/crash_vault.h"

#include <initializer_list>

namespace vantor::test {
namespace {

using namespace editor;

TEST(VirtualKeys, TranslateIntoTheEntryRules) {
    const struct {
        std::initializer_list<int> keys;
        const char* text;
        state::EntryResult last;
    } cases[] = {
        {{kVkDecimal, '5'}, "0.5", state::kEntryEdited},
        {{kVkSubtract, kVkOemPeriod, kVkNumpad0 + 5}, "-0.5", state::kEntryEdited},
        {{'5', kVkOemMinus}, "-5", state::kEntryEdited},
        {{'5', kVkOemMinus, kVkOemPlus}, "+5", state::kEntryEdited},
        {{kVkAdd, '1'}, "+1", state::kEntryEdited},
        {{'1', kVkOemPeriod, kVkDecimal}, "1.", state::kEntryEdited},
        {{kVkNumpad0, kVkNumpad9, kVk0 + 3}, "093", state::kEntryEdited},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1'},
         "1234567890",
         state::kEntryEdited},
        {{'4', '2', kVkBack}, "4", state::kEntryEdited},
        {{kVkBack}, "", state::kEntryIgnored},
        {{kVkEscape}, "", state::kEntryIgnored},
        {{'4', kVkEscape}, "", state::kEntryCancelled},
        {{kVkReturn}, "", state::kEntryIgnored},
        {{'7', kVkReturn}, "7", state::kEntryCommit},
        {{'7', 'A'}, "7", state::kEntryIgnored},
        {{'7', kVkShift}, "7", state::kEntryIgnored},
    };
    for (const auto& c : cases) {
        state::ValueEntry entry;
        entry.target = 12;
        state::EntryResult last = state::kEntryIgnored;
        uint64_t now = 1000;
        for (const int key : c.keys) {
            last = feedVirtualKey(entry, key, now += 10);
        }
        EXPECT_EQ(entry.text, c.text) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
    }
}

TEST(VirtualKeys, WithoutATargetNothingIsUsed) {
    state::ValueEntry entry;
    for (const int key : {int('5'), int(kVkReturn), int(kVkBack), int(kVkDecimal)}) {
        EXPECT_EQ(feedVirtualKey(entry, key, 1000), state::kEntryIgnored) << key;
    }
    EXPECT_TRUE(entry.text.empty());
}

class TypedEntry : public EditorLogicTest {
protected:
    void SetUp() override {
        EditorLogicTest::SetUp();
        leftPress(instance->editor(), knobX(0), knobY(0)); // band 0 DRIVE, in percent
        leftRelease(instance->editor());
        forget();
    }
    bool hostKey(int character, int virtualKey) {
        return dispatchRequest(*instance, vst2::effEditKeyDown, character, virtualKey, nullptr,
                               0) == 1;
    }
};

TEST_F(TypedEntry, WindowKeysCommitThroughTheParameterText) {
    EXPECT_TRUE(keyDown(instance->editor(), '2', 1000));
    EXPECT_TRUE(keyDown(instance->editor(), kVkNumpad0 + 5, 1010));
    EXPECT_EQ(instance->editor().valueEntry.text, "25");
    EXPECT_TRUE(instance->editor().repaintPending);
    EXPECT_TRUE(keyDown(instance->editor(), kVkReturn, 1020));
    EXPECT_FLOAT_EQ(value(12), 0.25f);
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
    EXPECT_EQ(instance->editor().valueEntry.target, 12);
    ASSERT_EQ(automation().size(), 1u);
    EXPECT_EQ(automation()[0].index, 12);
    EXPECT_TRUE(instance->editor().restoreAvailable);
    EXPECT_FALSE(keyDown(instance->editor(), 'A', 1030));
}

TEST_F(TypedEntry, HostKeysCommitThroughTheParameterText) {
    EXPECT_TRUE(hostKey('7', 0));
    EXPECT_TRUE(hostKey(0, vst2::VKEY_NUMPAD5));
    EXPECT_EQ(instance->editor().valueEntry.text, "75");
    EXPECT_TRUE(hostKey(0, vst2::VKEY_RETURN));
    EXPECT_FLOAT_EQ(value(12), 0.75f);
    EXPECT_EQ(automation().size(), 1u);
    EXPECT_FALSE(hostKey(0, vst2::VKEY_ESCAPE)); // nothing to cancel
}

TEST_F(TypedEntry, LoneSignCommitsNothing) {
    const float before = value(12);
    keyDown(instance->editor(), kVkOemMinus, 1000);
    EXPECT_TRUE(keyDown(instance->editor(), kVkReturn, 1010));
    EXPECT_EQ(value(12), before);
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
    EXPECT_TRUE(automation().empty());
}

TEST_F(TypedEntry, NoTargetLeavesKeysToTheHost) {
    leftPress(instance->editor(), 5, 700);
    EXPECT_FALSE(keyDown(instance->editor(), '5', 1000));
    EXPECT_FALSE(hostKey('5', 0));
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
}

TEST_F(TypedEntry, AnAbandonedEntryExpiresOnTheRepaintTick) {
    keyDown(instance->editor(), '5', 1000);
    instance->audio().audioIdle = true;
    instance->editor().idleTicks = 100; // the display has long gone idle
    forget();
    repaintTick(instance->editor(), 9000);
    EXPECT_EQ(instance->editor().valueEntry.text, "5");
    EXPECT_FALSE(instance->editor().repaintPending);
    repaintTick(instance->editor(), 10000);
    EXPECT_TRUE(instance->editor().valueEntry.text.empty());
    EXPECT_TRUE(instance->editor().repaintPending); // the overlay goes away
    EXPECT_FALSE(keyDown(instance->editor(), kVkReturn, 10010));
    EXPECT_TRUE(automation().empty());
}

} // namespace
} // namespace vantor::test
