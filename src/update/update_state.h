#pragma once
// The update client's result as the editor's badge shows it.

#include <cstdint>

namespace vantor::update {

enum class UpdateState : int32_t {
    Idle = 0,
    UpdateAvailable = 1,
    UpToDate = 2,
    CheckFailed = 3,
    // A check started by UPDATE is still under way on its worker thread.
    Checking = 4,
};

} // namespace vantor::update
