#include "state/value_entry.h"

// The host's key numbers, to check the entry speaks the same ones as the plug-in layer.
#include "plugin/vst2_abi.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor {
namespace {

constexpr uint64_t kStart = 100000;
constexpr int kTarget = 12;

ValueEntry targeted() {
    ValueEntry entry;
    entry.target = kTarget;
    return entry;
}

// Types each character one millisecond apart; returns the last result.
EntryResult typeAll(ValueEntry& entry, const std::string& keys, uint64_t& now) {
    EntryResult result = kEntryIgnored;
    for (const char c : keys) {
        result = typeEntryCharacter(entry, c, ++now);
    }
    return result;
}

TEST(TypedCharacter, Sequences) {
    struct Case {
        const char* keys;
        const char* text;
        EntryResult last;
    };
    const Case cases[] = {
        {"5", "5", kEntryEdited},
        {".5", "0.5", kEntryEdited},
        {"-.5", "-0.5", kEntryEdited},
        {"+.", "+0.", kEntryEdited},
        {"5-", "-5", kEntryEdited},
        {"5-+", "+5", kEntryEdited},
        {"-", "-", kEntryEdited},
        {"--", "-", kEntryEdited},
        {"1.2.", "1.2", kEntryEdited}, // a second point is swallowed
        {"12345678901", "1234567890", kEntryEdited},
        {"1234567890.", "1234567890", kEntryEdited},
        {"1234567890-", "1234567890", kEntryEdited}, // full: no room for a sign in front
        {"-123456789+", "+123456789", kEntryEdited}, // a leading sign is replaced even when full
        {"-1234567890", "-123456789", kEntryEdited},
        {"12\b", "1", kEntryEdited},
        {"1\b\b", "", kEntryIgnored},
        {"\b", "", kEntryIgnored},
        {"x", "", kEntryIgnored},
        {"1x", "1", kEntryIgnored},
        {"1 ", "1", kEntryIgnored},
        {"12\x1b", "", kEntryCancelled},
        {"\x1b", "", kEntryIgnored},
        {"-\r", "-", kEntryCommit},
        {"42\n", "42", kEntryCommit},
        {"\r", "", kEntryIgnored},
    };
    for (const Case& c : cases) {
        ValueEntry entry = targeted();
        uint64_t now = kStart;
        const EntryResult last = typeAll(entry, c.keys, now);
        EXPECT_EQ(entry.text, c.text) << "keys \"" << c.keys << '"';
        EXPECT_EQ(last, c.last) << "keys \"" << c.keys << '"';
        EXPECT_LE(entry.text.size(), kEntryMaxChars);
        EXPECT_EQ(entry.target, kTarget);
    }
}

TEST(TypedCharacter, KeyTimeFollowsAcceptedChangesOnly) {
    ValueEntry entry = targeted();
    EXPECT_EQ(typeEntryCharacter(entry, '1', 500), kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 500u);
    EXPECT_EQ(typeEntryCharacter(entry, '.', 600), kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    // The second point changes nothing, so the entry keeps aging from the last real key.
    EXPECT_EQ(typeEntryCharacter(entry, '.', 700), kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    EXPECT_EQ(typeEntryCharacter(entry, 'q', 800), kEntryIgnored);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    EXPECT_EQ(typeEntryCharacter(entry, '\r', 900), kEntryCommit);
    EXPECT_EQ(entry.text, "1."); // the commit itself is applied and cleared by the caller
    EXPECT_EQ(typeEntryCharacter(entry, '\x1b', 1000), kEntryCancelled);
    EXPECT_EQ(entry.lastKeyTime, 0u);

    ValueEntry full = targeted();
    uint64_t now = kStart;
    typeAll(full, "1234567890", now);
    const uint64_t lastAccepted = full.lastKeyTime;
    for (const char c : {'5', '.', '-'}) {
        EXPECT_EQ(typeEntryCharacter(full, c, now + 100), kEntryEdited);
        EXPECT_EQ(full.lastKeyTime, lastAccepted) << c;
    }
}

TEST(TypedCharacter, NoTargetUsesNothing) {
    ValueEntry entry; // target -1
    for (const char c : {'5', '.', '-', '+', '\r', '\x1b', '\b'}) {
        EXPECT_EQ(typeEntryCharacter(entry, c, kStart), kEntryIgnored) << int(c);
    }
    EXPECT_EQ(entryBackspace(entry, kStart), kEntryIgnored);
    EXPECT_EQ(entryReturn(entry, kStart), kEntryIgnored);
    EXPECT_EQ(entryEscape(entry, kStart), kEntryIgnored);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
}

TEST(EntryKeys, BackReturnEscape) {
    ValueEntry entry = targeted();
    EXPECT_EQ(entryBackspace(entry, kStart), kEntryIgnored);
    EXPECT_EQ(entryReturn(entry, kStart), kEntryIgnored);
    EXPECT_EQ(entryEscape(entry, kStart), kEntryIgnored);

    typeEntryCharacter(entry, '7', kStart);
    typeEntryCharacter(entry, '3', kStart + 1);
    EXPECT_EQ(entryBackspace(entry, kStart + 2), kEntryEdited);
    EXPECT_EQ(entry.text, "7");
    EXPECT_EQ(entry.lastKeyTime, kStart + 2);
    EXPECT_EQ(entryReturn(entry, kStart + 3), kEntryCommit);
    EXPECT_EQ(entry.text, "7");
    EXPECT_EQ(entryEscape(entry, kStart + 4), kEntryCancelled);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
}

TEST(EntryExpiry, EightSecondsAfterTheLastKey) {
    ValueEntry entry = targeted();
    typeEntryCharacter(entry, '4', kStart);
    expireValueEntry(entry, kStart + kEntryExpiryMs);
    EXPECT_EQ(entry.text, "4");
    expireValueEntry(entry, kStart + kEntryExpiryMs + 1);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
    EXPECT_EQ(entry.target, kTarget);

    // Nine seconds later every key path sees an empty text first.
    typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(entryReturn(entry, kStart + 9000), kEntryIgnored);
    typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(entryEscape(entry, kStart + 9000), kEntryIgnored);
    typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(entryBackspace(entry, kStart + 9000), kEntryIgnored);
    typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(typeEntryCharacter(entry, '5', kStart + 9000), kEntryEdited);
    EXPECT_EQ(entry.text, "5");

    // A key within the window restarts the wait.
    ValueEntry kept = targeted();
    typeEntryCharacter(kept, '1', kStart);
    typeEntryCharacter(kept, '2', kStart + 7000);
    expireValueEntry(kept, kStart + 14000);
    EXPECT_EQ(kept.text, "12");
}

TEST(EntryExpiry, NeedsAKeyTimeAndALaterClock) {
    ValueEntry entry = targeted();
    entry.text = "3";
    entry.lastKeyTime = 0;
    expireValueEntry(entry, kStart + 100000);
    EXPECT_EQ(entry.text, "3");
    entry.lastKeyTime = kStart;
    expireValueEntry(entry, kStart - 1);
    EXPECT_EQ(entry.text, "3");
}

TEST(HostKeys, TranslationTable) {
    struct Case {
        const char* before;
        int character;
        int virtualKey;
        const char* after;
        EntryResult result;
    };
    const Case cases[] = {
        {"", 0, vst2::VKEY_NUMPAD0 + 5, "5", kEntryEdited},
        {"", 0, vst2::VKEY_NUMPAD0, "0", kEntryEdited},
        {"", 0, vst2::VKEY_NUMPAD9, "9", kEntryEdited},
        {"1", 0, vst2::VKEY_ADD, "+1", kEntryEdited},
        {"1", 0, vst2::VKEY_SUBTRACT, "-1", kEntryEdited},
        {"1", 0, vst2::VKEY_DECIMAL, "1.", kEntryEdited},
        {"12", 0, vst2::VKEY_BACK, "1", kEntryEdited},
        {"", 0, vst2::VKEY_BACK, "", kEntryIgnored},
        {"12", 0, vst2::VKEY_RETURN, "12", kEntryCommit},
        {"12", 0, vst2::VKEY_ENTER, "12", kEntryCommit},
        {"", 0, vst2::VKEY_RETURN, "", kEntryIgnored},
        {"12", 0, vst2::VKEY_ESCAPE, "", kEntryCancelled},
        {"", 0, vst2::VKEY_ESCAPE, "", kEntryIgnored},
        // The key code wins over the character the host sends with it.
        {"12", 'x', vst2::VKEY_RETURN, "12", kEntryCommit},
        {"", '7', vst2::VKEY_NUMPAD0 + 2, "2", kEntryEdited},
        // Plain characters.
        {"", '7', 0, "7", kEntryEdited},
        {"1", '-', 0, "-1", kEntryEdited},
        {"", '.', 0, "0.", kEntryEdited},
        {"", 'a', 0, "", kEntryIgnored},
        {"12", 8, 0, "1", kEntryEdited},
        {"12", 13, 0, "12", kEntryCommit},
        {"12", 10, 0, "12", kEntryCommit},
        {"12", 27, 0, "", kEntryCancelled},
        {"", '3', 50, "3", kEntryEdited}, // an unknown key code falls back to the character
        {"", 0, 0, "", kEntryIgnored},
        {"", 128, 0, "", kEntryIgnored},
        {"", 0x135, 0, "", kEntryIgnored}, // '5' + 256 must not be cut down to '5'
        {"", -1, 0, "", kEntryIgnored},
    };
    for (const Case& c : cases) {
        ValueEntry entry = targeted();
        entry.text = c.before;
        entry.lastKeyTime = c.before[0] != '\0' ? kStart : 0;
        const EntryResult result = feedHostKey(entry, c.character, c.virtualKey, kStart + 10);
        EXPECT_EQ(result, c.result)
            << "before \"" << c.before << "\" char " << c.character << " key " << c.virtualKey;
        EXPECT_EQ(entry.text, c.after)
            << "before \"" << c.before << "\" char " << c.character << " key " << c.virtualKey;
    }
}

TEST(HostKeys, NoTargetUsesNothing) {
    ValueEntry entry;
    entry.text = "12"; // left over; must stay untouched
    for (const int key : {int{vst2::VKEY_BACK}, int{vst2::VKEY_RETURN}, int{vst2::VKEY_ESCAPE},
                          int{vst2::VKEY_NUMPAD0}, int{vst2::VKEY_DECIMAL}, 0}) {
        EXPECT_EQ(feedHostKey(entry, '5', key, kStart), kEntryIgnored) << key;
    }
    EXPECT_EQ(entry.text, "12");
}

TEST(HostKeys, EscapeRecognisedByCodeOrCharacter) {
    EXPECT_TRUE(isHostEscapeKey(0, vst2::VKEY_ESCAPE));
    EXPECT_TRUE(isHostEscapeKey(27, 0));
    EXPECT_FALSE(isHostEscapeKey(0, vst2::VKEY_BACK));
    EXPECT_FALSE(isHostEscapeKey('a', 0));
}

} // namespace
} // namespace vantor
