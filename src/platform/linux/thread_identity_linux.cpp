#include "platform/thread_identity.h"

#include <unistd.h>

namespace vantor::platform {

uint64_t currentThreadId() noexcept {
    return static_cast<uint64_t>(::gettid());
}

uint64_t currentProcessId() noexcept {
    return static_cast<uint64_t>(::getpid());
}

} // namespace vantor::platform
