#include "test_allocator.h"

#include "shield/testing/fault_arming.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <malloc.h>
#include <sched.h>

extern "C" {
// The C library's allocator under its own names, which replacing malloc leaves in place.
void* __libc_malloc(std::size_t bytes);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* block, std::size_t bytes);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
}

namespace vantor::test::allocator {

namespace {

// Constant-initialised: the allocator is in use before any constructor runs.
constinit std::atomic<bool> lockTaken{false};
constinit std::atomic<bool> faultArmed{false};
constinit std::atomic<bool> faulted{false};
constinit std::atomic<bool> counting{false};
constinit std::atomic<std::size_t> requests{0};

int* volatile nullTarget = nullptr;

void lock() {
    while (lockTaken.exchange(true, std::memory_order_acquire)) {
        ::sched_yield();
    }
}

void unlock() {
    lockTaken.store(false, std::memory_order_release);
}

void noteRequest() {
    if (counting.load(std::memory_order_relaxed)) {
        requests.fetch_add(1, std::memory_order_relaxed);
    }
}

void faultIfArmed(std::size_t bytes) {
    if (bytes == VANTOR_FAULTING_ALLOCATION_BYTES &&
        faultArmed.exchange(false, std::memory_order_acq_rel)) {
        faulted.store(true, std::memory_order_release);
        *nullTarget = 1; // with the lock taken, as heap corruption faults inside the allocator
    }
}

} // namespace

void armFaultWithLockHeld() {
    faulted.store(false);
    faultArmed.store(true);
}

bool faultRaised() {
    return faulted.load();
}

void releaseAbandonedLock() {
    unlock();
}

void startCounting() {
    requests.store(0);
    counting.store(true);
}

std::size_t stopCounting() {
    counting.store(false);
    return requests.load();
}

} // namespace vantor::test::allocator

using namespace vantor::test::allocator;

extern "C" {

void* malloc(std::size_t bytes) noexcept {
    noteRequest();
    lock();
    faultIfArmed(bytes);
    void* block = __libc_malloc(bytes);
    unlock();
    return block;
}

void free(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    lock();
    __libc_free(block);
    unlock();
}

void* calloc(std::size_t count, std::size_t bytes) noexcept {
    noteRequest();
    lock();
    void* block = __libc_calloc(count, bytes);
    unlock();
    return block;
}

void* realloc(void* block, std::size_t bytes) noexcept {
    noteRequest();
    lock();
    void* moved = __libc_realloc(block, bytes);
    unlock();
    return moved;
}

void* memalign(std::size_t alignment, std::size_t bytes) noexcept {
    noteRequest();
    lock();
    void* block = __libc_memalign(alignment, bytes);
    unlock();
    return block;
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) noexcept {
    return memalign(alignment, bytes);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) noexcept {
    void* block = memalign(alignment, bytes);
    if (block == nullptr) {
        return ENOMEM;
    }
    *out = block;
    return 0;
}

} // extern "C"
