#include "editor/virtual_key_entry.h"

#include "editor/editor_input.h"

namespace vantor::editor {

namespace {

// The character a typing key stands for, or 0 for keys that type nothing. The main row's digits
// count whatever the Shift state: the entry takes numbers only.
char typedCharacter(int virtualKey) {
    if (virtualKey >= kVk0 && virtualKey <= kVk9) {
        return static_cast<char>('0' + (virtualKey - kVk0));
    }
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad9) {
        return static_cast<char>('0' + (virtualKey - kVkNumpad0));
    }
    switch (virtualKey) {
    case kVkAdd:
    case kVkOemPlus:
        return '+';
    case kVkSubtract:
    case kVkOemMinus:
        return '-';
    case kVkDecimal:
    case kVkOemPeriod:
        return '.';
    default:
        return 0;
    }
}

} // namespace

state::EntryResult feedVirtualKey(state::ValueEntry& entry, int virtualKey, uint64_t nowMs) {
    if (entry.target < 0) {
        return state::kEntryIgnored;
    }
    switch (virtualKey) {
    case kVkBack:
        return state::entryBackspace(entry, nowMs);
    case kVkReturn:
        return state::entryReturn(entry, nowMs);
    case kVkEscape:
        return state::entryEscape(entry, nowMs);
    default:
        break;
    }
    const char c = typedCharacter(virtualKey);
    return c != 0 ? state::typeEntryCharacter(entry, c, nowMs) : state::kEntryIgnored;
}

} // namespace vantor::editor
