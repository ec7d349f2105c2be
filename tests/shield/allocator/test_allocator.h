#pragma once
// The test binary's own malloc, free, calloc and realloc (they replace the C library's for the
// whole process, the loaded module included), built on the C library's allocator behind a lock
// that is not re-entrant: a thread that takes it twice waits forever.

#include <cstddef>

namespace vantor::test::allocator {

// The next request of VANTOR_FAULTING_ALLOCATION_BYTES takes the lock and then faults, keeping
// the lock taken: every later allocation of the process, on any thread, hangs.
void armFaultWithLockHeld();
// Whether that fault was raised, and the lock it left taken.
bool faultRaised();
// Lets the process allocate again after a fault left the lock taken. The C library's allocator
// was not entered, so its own state is sound.
void releaseAbandonedLock();

// Counts allocation requests (malloc, calloc, realloc, the aligned forms) from now on.
void startCounting();
std::size_t stopCounting();

} // namespace vantor::test::allocator
