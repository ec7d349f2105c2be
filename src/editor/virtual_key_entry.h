#pragma once
// The editor window's keys as typed-entry edits: Windows virtual-key codes (the codes the window
// reports keys in) translated into the keystroke rules of the typed value entry. Pure; UI thread.

#include "state/value_entry.h"

#include <cstdint>

namespace vantor::editor {

// Applies one key to `entry`. Keys without a target and keys the entry has no use for are not
// used (kEntryIgnored), so the window passes them on.
state::EntryResult feedVirtualKey(state::ValueEntry& entry, int virtualKey, uint64_t nowMs);

} // namespace vantor::editor
