#pragma once
// The typed value entry: after a click on a knob or crossover the user can type a number in
// display units and commit it with Enter. This is the keystroke buffer only; applying a committed
// number is up to the caller (parseTypedNumber and normalizedFromTyped in parameter_text.h).
// UI thread only. Time is passed in as monotonic milliseconds, so the rules are pure.

#include <cstdint>
#include <string>

namespace vantor::state {

inline constexpr size_t kEntryMaxChars = 10;
// An entry with no key for longer than this is abandoned.
inline constexpr uint64_t kEntryExpiryMs = 8000;

struct ValueEntry {
    int target = -1;          // parameter id the typed text applies to, -1 for none
    std::string text;         // typed characters, at most kEntryMaxChars
    uint64_t lastKeyTime = 0; // time of the last accepted key, 0 for none
};

// What a key did to the entry; the caller repaints and consumes the key for every non-zero result.
enum EntryResult : int {
    kEntryIgnored = 0,   // not used: the key goes on to the platform or host
    kEntryEdited = 1,    // used (the text may or may not have changed)
    kEntryCommit = 2,    // apply the text, then clear it
    kEntryCancelled = 3, // text thrown away
};

// Clears a text whose last key is more than kEntryExpiryMs old. Also run by the repaint tick.
void expireValueEntry(ValueEntry& entry, uint64_t nowMs);

// One typed character: digits, ".", "+", "-", and the control characters carriage return or line
// feed (commit), escape (cancel) and backspace. Anything else is not used.
EntryResult typeEntryCharacter(ValueEntry& entry, char c, uint64_t nowMs);

EntryResult entryBackspace(ValueEntry& entry, uint64_t nowMs);
EntryResult entryReturn(ValueEntry& entry, uint64_t nowMs);
EntryResult entryEscape(ValueEntry& entry, uint64_t nowMs);

// A key from the host's effEditKeyDown: `character` is the host's index argument, `vstVirtualKey`
// its value argument. Keys without a target are not used.
EntryResult feedHostKey(ValueEntry& entry, int character, int vstVirtualKey, uint64_t nowMs);

// Whether a host key is Escape, which closes an open preset browser before the entry sees it.
bool isHostEscapeKey(int character, int vstVirtualKey);

} // namespace vantor::state
