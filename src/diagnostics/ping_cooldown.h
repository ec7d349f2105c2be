#pragma once
// At most one remote diagnostic ping per 12 hours per user: the time of the last allowed ping
// is kept in feedback_cooldown.dat in the per-user folder, shared by every instance and host.
// UI thread (the report), before the ping's worker starts.

#include <cstdint>
#include <string>

namespace vantor::diagnostics {

inline constexpr int64_t kPingCooldownSeconds = 43200;
inline constexpr const char* kCooldownFileName = "feedback_cooldown.dat";

struct CooldownAnswer {
    bool allowed = true;
    int64_t remainingSeconds = 0; // 1..43200 when cooling down
    // The time could not be stored: not allowed either, since a ping whose time is not on file
    // would let every later press ping again.
    bool unrecorded = false;
};

// Allowed when no earlier time is on file (missing, garbage, 0 or below), when the clock went
// back past it, or when 43200 seconds have passed, and `nowSeconds` could be written to the file;
// so it is consumed whatever becomes of the ping. A write that fails answers `unrecorded`. Without
// a per-user folder
// (`makerFolder` empty) every ping is allowed and nothing is written; a missing maker folder is
// created.
CooldownAnswer checkPingCooldownAt(const std::string& makerFolder, int64_t nowSeconds);

// The same for the product's per-user folder and the present time.
CooldownAnswer checkPingCooldown();

} // namespace vantor::diagnostics
