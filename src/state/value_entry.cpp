#include "state/value_entry.h"

namespace vantor::state {

namespace {

// Host virtual key numbers of the VST 2.x ABI (VstVirtualKey). Kept here rather than included so
// that this library stays free of plug-in headers.
constexpr int kVstKeyBack = 1;
constexpr int kVstKeyReturn = 4;
constexpr int kVstKeyEscape = 6;
constexpr int kVstKeyEnter = 19;
constexpr int kVstKeyNumpad0 = 24;
constexpr int kVstKeyNumpad9 = 33;
constexpr int kVstKeyAdd = 35;
constexpr int kVstKeySubtract = 37;
constexpr int kVstKeyDecimal = 38;

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEscapeChar = 27;
constexpr char kBackspaceChar = 8;
constexpr int kLowestHostCharacter = 1;
constexpr int kHighestHostCharacter = 127;

bool isSign(char c) {
    return c == '+' || c == '-';
}

bool entryFull(const ValueEntry& entry) {
    return entry.text.size() >= kEntryMaxChars;
}

EntryResult accepted(ValueEntry& entry, uint64_t nowMs) {
    entry.lastKeyTime = nowMs;
    return kEntryEdited;
}

// Applies an edit key to an entry that has a target and has been expiry-checked.
EntryResult applyCharacter(ValueEntry& entry, char c, uint64_t nowMs) {
    std::string& text = entry.text;
    if (c == kCarriageReturn || c == kLineFeed) {
        return text.empty() ? kEntryIgnored : kEntryCommit;
    }
    if (c == kEscapeChar) {
        if (text.empty()) {
            return kEntryIgnored;
        }
        text.clear();
        entry.lastKeyTime = 0;
        return kEntryCancelled;
    }
    if (c == kBackspaceChar) {
        if (text.empty()) {
            return kEntryIgnored;
        }
        text.pop_back();
        return accepted(entry, nowMs);
    }
    if (c >= '0' && c <= '9') {
        // A full entry still swallows the key, so it does not reach the host as a shortcut.
        if (entryFull(entry)) {
            return kEntryEdited;
        }
        text.push_back(c);
        return accepted(entry, nowMs);
    }
    if (c == '.') {
        if (text.find('.') != std::string::npos || entryFull(entry)) {
            return kEntryEdited;
        }
        if (text.empty() || text == "-" || text == "+") {
            text.push_back('0');
        }
        text.push_back('.');
        return accepted(entry, nowMs);
    }
    if (isSign(c)) {
        if (text.empty()) {
            text.push_back(c);
        } else if (isSign(text.front())) {
            text.front() = c;
        } else if (!entryFull(entry)) {
            text.insert(text.begin(), c);
        } else {
            return kEntryEdited;
        }
        return accepted(entry, nowMs);
    }
    return kEntryIgnored;
}

} // namespace

void expireValueEntry(ValueEntry& entry, uint64_t nowMs) {
    // A time before the last key (a caller mixing clocks) is not taken as an expiry.
    if (!entry.text.empty() && entry.lastKeyTime != 0 && nowMs > entry.lastKeyTime &&
        nowMs - entry.lastKeyTime > kEntryExpiryMs) {
        entry.text.clear();
        entry.lastKeyTime = 0;
    }
}

EntryResult typeEntryCharacter(ValueEntry& entry, char c, uint64_t nowMs) {
    if (entry.target < 0) {
        return kEntryIgnored;
    }
    expireValueEntry(entry, nowMs);
    return applyCharacter(entry, c, nowMs);
}

EntryResult entryBackspace(ValueEntry& entry, uint64_t nowMs) {
    return typeEntryCharacter(entry, kBackspaceChar, nowMs);
}

EntryResult entryReturn(ValueEntry& entry, uint64_t nowMs) {
    return typeEntryCharacter(entry, kCarriageReturn, nowMs);
}

EntryResult entryEscape(ValueEntry& entry, uint64_t nowMs) {
    return typeEntryCharacter(entry, kEscapeChar, nowMs);
}

EntryResult feedHostKey(ValueEntry& entry, int character, int vstVirtualKey, uint64_t nowMs) {
    if (entry.target < 0) {
        return kEntryIgnored;
    }
    switch (vstVirtualKey) {
    case kVstKeyBack:
        return entryBackspace(entry, nowMs);
    case kVstKeyReturn:
    case kVstKeyEnter:
        return entryReturn(entry, nowMs);
    case kVstKeyEscape:
        return entryEscape(entry, nowMs);
    case kVstKeyAdd:
        return typeEntryCharacter(entry, '+', nowMs);
    case kVstKeySubtract:
        return typeEntryCharacter(entry, '-', nowMs);
    case kVstKeyDecimal:
        return typeEntryCharacter(entry, '.', nowMs);
    default:
        break;
    }
    if (vstVirtualKey >= kVstKeyNumpad0 && vstVirtualKey <= kVstKeyNumpad9) {
        return typeEntryCharacter(entry, static_cast<char>('0' + (vstVirtualKey - kVstKeyNumpad0)),
                                  nowMs);
    }
    if (character >= kLowestHostCharacter && character <= kHighestHostCharacter) {
        return typeEntryCharacter(entry, static_cast<char>(character), nowMs);
    }
    return kEntryIgnored;
}

bool isHostEscapeKey(int character, int vstVirtualKey) {
    return vstVirtualKey == kVstKeyEscape || character == kEscapeChar;
}

} // namespace vantor::state
