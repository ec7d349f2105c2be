/*
 * Exercises the typed number entry, a short text with a target and the time of its last accepted
 * key. Characters, the separate back, return and escape calls and the host's key codes are all fed
 * into the same ValueEntry, and each reports whether it was ignored, edited, committed or
 * cancelled. Time is passed in as an argument, so expiry is tested without waiting. A commit only
 * reports the request and leaves the text for the caller, while a cancel clears it.
 */
#include "state/value_entry.h"

// The host's key numbers, to check the entry speaks the same ones as the plug-in layer.
#include "plugin/vst2_abi.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor {
namespace {

// Well above zero, because a lastKeyTime of 0 means that no key has been recorded, and because one
// test needs a clock slightly before the start.
constexpr uint64_t kStart = 100000;
// A default entry has target -1 and takes no input; the tests use this number to see that editing
// and expiry leave the target alone.
constexpr int kTarget = 12;

state::ValueEntry targeted() {
    state::ValueEntry entry;
    entry.target = kTarget;
    return entry;
}

// Types each character one millisecond apart; returns the last result.
state::EntryResult typeAll(state::ValueEntry& entry, const std::string& keys, uint64_t& now) {
    // Stays the result when `keys` is empty.
    state::EntryResult result = state::kEntryIgnored;
    for (const char c : keys) {
        // The clock advances before each key, so the first one arrives at the caller's time plus
        // one. As `now` is a reference, the caller is left with the time of the last key.
        result = state::typeEntryCharacter(entry, c, ++now);
    }
    return result;
}

TEST(TypedCharacter, Sequences) {
    struct Case {
        const char* keys;
        const char* text;
        state::EntryResult last;
    };
    // A sign typed after digits goes to the front and replaces one already there, so "5-+" gives
    // "+5". A point with no digit before it gets a zero. The sign and the point count towards the
    // ten characters, which is why "-1234567890" loses its last digit. Characters without a
    // meaning are ignored, whereas usable ones that cannot change the text still report edited.
    const Case cases[] = {
        {"5", "5", state::kEntryEdited},
        {".5", "0.5", state::kEntryEdited},
        {"-.5", "-0.5", state::kEntryEdited},
        {"+.", "+0.", state::kEntryEdited},
        {"5-", "-5", state::kEntryEdited},
        {"5-+", "+5", state::kEntryEdited},
        {"-", "-", state::kEntryEdited},
        {"--", "-", state::kEntryEdited},
        {"1.2.", "1.2", state::kEntryEdited}, // a second point is swallowed
        {"12345678901", "1234567890", state::kEntryEdited},
        {"1234567890.", "1234567890", state::kEntryEdited},
        {"1234567890-", "1234567890", state::kEntryEdited}, // full: no room for a sign in front
        {"-123456789+", "+123456789",
         state::kEntryEdited}, // a leading sign is replaced even when full
        {"-1234567890", "-123456789", state::kEntryEdited},
        {"12\b", "1", state::kEntryEdited},
        {"1\b\b", "", state::kEntryIgnored},
        {"\b", "", state::kEntryIgnored},
        {"x", "", state::kEntryIgnored},
        {"1x", "1", state::kEntryIgnored},
        {"1 ", "1", state::kEntryIgnored},
        {"12\x1b", "", state::kEntryCancelled},
        {"\x1b", "", state::kEntryIgnored},
        {"-\r", "-", state::kEntryCommit},
        {"42\n", "42", state::kEntryCommit},
        {"\r", "", state::kEntryIgnored},
    };
    for (const Case& c : cases) {
        state::ValueEntry entry = targeted();
        uint64_t now = kStart;
        const state::EntryResult last = typeAll(entry, c.keys, now);
        EXPECT_EQ(entry.text, c.text) << "keys \"" << c.keys << '"';
        // Only the last key's result is compared: "1x" ends in ignored although the digit before
        // it was taken.
        EXPECT_EQ(last, c.last) << "keys \"" << c.keys << '"';
        EXPECT_LE(entry.text.size(), state::kEntryMaxChars);
        EXPECT_EQ(entry.target, kTarget);
    }
}

// The returned result and the key time follow different rules. A swallowed key still reports
// edited, so the result alone does not tell whether the text changed; lastKeyTime moves only when
// it did.
TEST(TypedCharacter, KeyTimeFollowsAcceptedChangesOnly) {
    state::ValueEntry entry = targeted();
    EXPECT_EQ(state::typeEntryCharacter(entry, '1', 500), state::kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 500u);
    EXPECT_EQ(state::typeEntryCharacter(entry, '.', 600), state::kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    // The second point changes nothing, so the entry keeps aging from the last real key.
    EXPECT_EQ(state::typeEntryCharacter(entry, '.', 700), state::kEntryEdited);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    EXPECT_EQ(state::typeEntryCharacter(entry, 'q', 800), state::kEntryIgnored);
    EXPECT_EQ(entry.lastKeyTime, 600u);
    EXPECT_EQ(state::typeEntryCharacter(entry, '\r', 900), state::kEntryCommit);
    EXPECT_EQ(entry.text, "1."); // the commit itself is applied and cleared by the caller
    // Cancelling resets the time along with the text, which puts the entry back in its state
    // before the first key.
    EXPECT_EQ(state::typeEntryCharacter(entry, '\x1b', 1000), state::kEntryCancelled);
    EXPECT_EQ(entry.lastKeyTime, 0u);

    state::ValueEntry full = targeted();
    uint64_t now = kStart;
    typeAll(full, "1234567890", now);
    const uint64_t lastAccepted = full.lastKeyTime;
    // The text already holds ten characters, so none of these fits, not even the sign, since there
    // is no old sign to replace.
    for (const char c : {'5', '.', '-'}) {
        // The 100 ms stay well inside the expiry time; after a longer gap the old text would be
        // dropped and the '5' accepted as a new entry.
        EXPECT_EQ(state::typeEntryCharacter(full, c, now + 100), state::kEntryEdited);
        EXPECT_EQ(full.lastKeyTime, lastAccepted) << c;
    }
}

// Covers each kind of key the entry understands, by character and by separate call. Without a
// target they are reported as ignored and leave neither text nor time behind.
TEST(TypedCharacter, NoTargetUsesNothing) {
    state::ValueEntry entry; // target -1
    for (const char c : {'5', '.', '-', '+', '\r', '\x1b', '\b'}) {
        EXPECT_EQ(state::typeEntryCharacter(entry, c, kStart), state::kEntryIgnored) << int(c);
    }
    EXPECT_EQ(state::entryBackspace(entry, kStart), state::kEntryIgnored);
    EXPECT_EQ(state::entryReturn(entry, kStart), state::kEntryIgnored);
    EXPECT_EQ(state::entryEscape(entry, kStart), state::kEntryIgnored);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
}

// The separate calls follow the same rules as the characters \b, \r and \x1b. On an empty text all
// three are ignored.
TEST(EntryKeys, BackReturnEscape) {
    state::ValueEntry entry = targeted();
    EXPECT_EQ(state::entryBackspace(entry, kStart), state::kEntryIgnored);
    EXPECT_EQ(state::entryReturn(entry, kStart), state::kEntryIgnored);
    EXPECT_EQ(state::entryEscape(entry, kStart), state::kEntryIgnored);

    state::typeEntryCharacter(entry, '7', kStart);
    state::typeEntryCharacter(entry, '3', kStart + 1);
    EXPECT_EQ(state::entryBackspace(entry, kStart + 2), state::kEntryEdited);
    EXPECT_EQ(entry.text, "7");
    EXPECT_EQ(entry.lastKeyTime, kStart + 2);
    // Return keeps "7" in place, so the caller can still read it, and the escape that follows
    // finds something to cancel.
    EXPECT_EQ(state::entryReturn(entry, kStart + 3), state::kEntryCommit);
    EXPECT_EQ(entry.text, "7");
    EXPECT_EQ(state::entryEscape(entry, kStart + 4), state::kEntryCancelled);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
}

TEST(EntryExpiry, EightSecondsAfterTheLastKey) {
    state::ValueEntry entry = targeted();
    state::typeEntryCharacter(entry, '4', kStart);
    // The limit itself still belongs to the window: the text survives at an age of exactly
    // kEntryExpiryMs and is dropped one millisecond later.
    state::expireValueEntry(entry, kStart + state::kEntryExpiryMs);
    EXPECT_EQ(entry.text, "4");
    state::expireValueEntry(entry, kStart + state::kEntryExpiryMs + 1);
    EXPECT_TRUE(entry.text.empty());
    EXPECT_EQ(entry.lastKeyTime, 0u);
    EXPECT_EQ(entry.target, kTarget);

    // Nine seconds later every key path sees an empty text first.
    state::typeEntryCharacter(entry, '4', kStart);
    // A stale text must not be committed, so return has to expire it first and then finds nothing
    // to apply. Each of these calls leaves the text empty, which lets the next case start again at
    // kStart.
    EXPECT_EQ(state::entryReturn(entry, kStart + 9000), state::kEntryIgnored);
    state::typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(state::entryEscape(entry, kStart + 9000), state::kEntryIgnored);
    state::typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(state::entryBackspace(entry, kStart + 9000), state::kEntryIgnored);
    state::typeEntryCharacter(entry, '4', kStart);
    EXPECT_EQ(state::typeEntryCharacter(entry, '5', kStart + 9000), state::kEntryEdited);
    // The old '4' expired before the new digit was added; otherwise the text would be "45".
    EXPECT_EQ(entry.text, "5");

    // A key within the window restarts the wait.
    state::ValueEntry kept = targeted();
    state::typeEntryCharacter(kept, '1', kStart);
    state::typeEntryCharacter(kept, '2', kStart + 7000);
    // This is 14 seconds after the first key but only 7 after the second, and the age is taken
    // from the later one.
    state::expireValueEntry(kept, kStart + 14000);
    EXPECT_EQ(kept.text, "12");
}

// Two states must not expire: text without a recorded key time, and a clock that reads earlier
// than the last key. With unsigned times the difference in the second case would wrap to a huge
// age.
TEST(EntryExpiry, NeedsAKeyTimeAndALaterClock) {
    state::ValueEntry entry = targeted();
    entry.text = "3";
    entry.lastKeyTime = 0;
    state::expireValueEntry(entry, kStart + 100000);
    EXPECT_EQ(entry.text, "3");
    entry.lastKeyTime = kStart;
    state::expireValueEntry(entry, kStart - 1);
    EXPECT_EQ(entry.text, "3");
}

TEST(HostKeys, TranslationTable) {
    struct Case {
        const char* before;
        int character;
        int virtualKey;
        const char* after;
        state::EntryResult result;
    };
    // A known key code decides first and the character is used only when there is none. Numpad
    // digits are offsets from VKEY_NUMPAD0. The character must be checked as a full int before it
    // is narrowed: 0x135 is 309, which would become 53, the digit '5', if cut to one byte.
    const Case cases[] = {
        {"", 0, vst2::VKEY_NUMPAD0 + 5, "5", state::kEntryEdited},
        {"", 0, vst2::VKEY_NUMPAD0, "0", state::kEntryEdited},
        {"", 0, vst2::VKEY_NUMPAD9, "9", state::kEntryEdited},
        {"1", 0, vst2::VKEY_ADD, "+1", state::kEntryEdited},
        {"1", 0, vst2::VKEY_SUBTRACT, "-1", state::kEntryEdited},
        {"1", 0, vst2::VKEY_DECIMAL, "1.", state::kEntryEdited},
        {"12", 0, vst2::VKEY_BACK, "1", state::kEntryEdited},
        {"", 0, vst2::VKEY_BACK, "", state::kEntryIgnored},
        {"12", 0, vst2::VKEY_RETURN, "12", state::kEntryCommit},
        {"12", 0, vst2::VKEY_ENTER, "12", state::kEntryCommit},
        {"", 0, vst2::VKEY_RETURN, "", state::kEntryIgnored},
        {"12", 0, vst2::VKEY_ESCAPE, "", state::kEntryCancelled},
        {"", 0, vst2::VKEY_ESCAPE, "", state::kEntryIgnored},
        // The key code wins over the character the host sends with it.
        {"12", 'x', vst2::VKEY_RETURN, "12", state::kEntryCommit},
        {"", '7', vst2::VKEY_NUMPAD0 + 2, "2", state::kEntryEdited},
        // Plain characters.
        {"", '7', 0, "7", state::kEntryEdited},
        {"1", '-', 0, "-1", state::kEntryEdited},
        {"", '.', 0, "0.", state::kEntryEdited},
        {"", 'a', 0, "", state::kEntryIgnored},
        {"12", 8, 0, "1", state::kEntryEdited},
        {"12", 13, 0, "12", state::kEntryCommit},
        {"12", 10, 0, "12", state::kEntryCommit},
        {"12", 27, 0, "", state::kEntryCancelled},
        {"", '3', 50, "3", state::kEntryEdited}, // an unknown key code falls back to the character
        {"", 0, 0, "", state::kEntryIgnored},
        {"", 128, 0, "", state::kEntryIgnored},
        {"", 0x135, 0, "", state::kEntryIgnored}, // '5' + 256 must not be cut down to '5'
        {"", -1, 0, "", state::kEntryIgnored},
    };
    for (const Case& c : cases) {
        state::ValueEntry entry = targeted();
        entry.text = c.before;
        // Text that was really typed has a key time, so one is set along with it; an empty entry
        // keeps 0.
        entry.lastKeyTime = c.before[0] != '\0' ? kStart : 0;
        const state::EntryResult result =
            state::feedHostKey(entry, c.character, c.virtualKey, kStart + 10);
        EXPECT_EQ(result, c.result)
            << "before \"" << c.before << "\" char " << c.character << " key " << c.virtualKey;
        EXPECT_EQ(entry.text, c.after)
            << "before \"" << c.before << "\" char " << c.character << " key " << c.virtualKey;
    }
}

// Every call also carries the character '5', so neither the key code nor the fallback to the
// character may get through without a target.
TEST(HostKeys, NoTargetUsesNothing) {
    state::ValueEntry entry;
    entry.text = "12"; // left over; must stay untouched
    // The braces turn each key constant into an int, so that the list has one element type and the
    // loop can deduce it. The final 0 means no key code and tests the character path.
    for (const int key : {int{vst2::VKEY_BACK}, int{vst2::VKEY_RETURN}, int{vst2::VKEY_ESCAPE},
                          int{vst2::VKEY_NUMPAD0}, int{vst2::VKEY_DECIMAL}, 0}) {
        EXPECT_EQ(state::feedHostKey(entry, '5', key, kStart), state::kEntryIgnored) << key;
    }
    EXPECT_EQ(entry.text, "12");
}

// Either sign of escape is enough: the key code without a character, or character 27 without a key
// code.
TEST(HostKeys, EscapeRecognisedByCodeOrCharacter) {
    EXPECT_TRUE(state::isHostEscapeKey(0, vst2::VKEY_ESCAPE));
    EXPECT_TRUE(state::isHostEscapeKey(27, 0));
    EXPECT_FALSE(state::isHostEscapeKey(0, vst2::VKEY_BACK));
    EXPECT_FALSE(state::isHostEscapeKey('a', 0));
}

} // namespace
} // namespace vantor
