#include "platform/thread_identity.h"

#include <windows.h>

namespace vantor::platform {

uint64_t currentThreadId() noexcept {
    return ::GetCurrentThreadId();
}

uint64_t currentProcessId() noexcept {
    return ::GetCurrentProcessId();
}

} // namespace vantor::platform
