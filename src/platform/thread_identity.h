#pragma once
// Identity of the calling thread as the operating system reports it (debuggers, crash logs).

#include <cstdint>

namespace vantor::platform {

// The kernel's id of the calling thread (what a debugger or `top -H` shows).
uint64_t currentThreadId() noexcept;

} // namespace vantor::platform
