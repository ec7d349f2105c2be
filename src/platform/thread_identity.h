#pragma once
// Identity of the calling thread and of its process as the operating system reports them
// (debuggers, crash logs, names that two processes must not share).

#include <cstdint>

namespace vantor::platform {

// The kernel's id of the calling thread (what a debugger or `top -H` shows).
uint64_t currentThreadId() noexcept;

// This process's id (what `ps` or the task manager shows).
uint64_t currentProcessId() noexcept;

} // namespace vantor::platform
