#include "monitored_calls.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <pthread.h>

namespace vantor::stress {

namespace {

struct CounterSet {
    std::atomic<uint64_t> allocations{0};
    std::atomic<uint64_t> releases{0};
    std::atomic<uint64_t> mutexCalls{0};
    std::atomic<const void*> firstCaller{nullptr};

    CallCounts read() const {
        return {allocations.load(), releases.load(), mutexCalls.load(), firstCaller.load()};
    }
    void reset() {
        allocations = 0;
        releases = 0;
        mutexCalls = 0;
        firstCaller = nullptr;
    }
};

CounterSet steadyCounters;
CounterSet firstCallbackCounters;

// The set this thread counts into while a scope is open; none outside scopes.
constinit thread_local CounterSet* counting __attribute__((tls_model("initial-exec"))) = nullptr;

} // namespace

namespace detail {

enum class Kind { Allocation, Release, Mutex };

inline void note(Kind kind, const void* caller) {
    CounterSet* set = counting;
    if (set == nullptr) {
        return;
    }
    std::atomic<uint64_t>& counter = kind == Kind::Allocation ? set->allocations
                                     : kind == Kind::Release  ? set->releases
                                                              : set->mutexCalls;
    counter.fetch_add(1, std::memory_order_relaxed);
    const void* none = nullptr;
    set->firstCaller.compare_exchange_strong(none, caller, std::memory_order_relaxed);
}

} // namespace detail

MonitoredScope::MonitoredScope(bool firstOnThread) {
    counting = firstOnThread ? &firstCallbackCounters : &steadyCounters;
}
MonitoredScope::~MonitoredScope() {
    counting = nullptr;
}

CallCounts monitoredCounts() {
    return steadyCounters.read();
}
CallCounts firstCallbackCounts() {
    return firstCallbackCounters.read();
}

void resetMonitoredCounts() {
    steadyCounters.reset();
    firstCallbackCounters.reset();
}

std::string describeCaller(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0) {
        return "unknown caller";
    }
    const auto offset =
        reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase);
    char text[256];
    std::snprintf(text, sizeof(text), "%s+0x%lx (%s)",
                  info.dli_fname != nullptr ? info.dli_fname : "?",
                  static_cast<unsigned long>(offset),
                  info.dli_sname != nullptr ? info.dli_sname : "no symbol");
    return text;
}

std::string describeCounts(const CallCounts& counts) {
    return std::to_string(counts.allocations) + " allocations, " + std::to_string(counts.releases) +
           " frees, " + std::to_string(counts.mutexCalls) + " mutex calls; first from " +
           describeCaller(counts.firstCaller);
}

#ifdef VANTOR_STRESS_COUNT_CALLS

bool callCountingAvailable() {
    return true;
}

} // namespace vantor::stress

// glibc's own entry points, which its public allocator names forward to as well.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

using vantor::stress::detail::Kind;
using vantor::stress::detail::note;

template <typename Function>
Function nextDefinition(std::atomic<Function>& slot, const char* name) {
    Function found = slot.load(std::memory_order_relaxed);
    if (found == nullptr) {
        found = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        slot.store(found, std::memory_order_relaxed);
    }
    return found;
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    note(Kind::Allocation, __builtin_return_address(0));
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return 12; // ENOMEM
    }
    *result = block;
    return 0;
}

void free(void* pointer) {
    note(Kind::Release, __builtin_return_address(0));
    __libc_free(pointer);
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
    static std::atomic<int (*)(pthread_mutex_t*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_mutex_lock")(mutex);
}

int pthread_mutex_trylock(pthread_mutex_t* mutex) {
    static std::atomic<int (*)(pthread_mutex_t*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_mutex_trylock")(mutex);
}

int pthread_mutex_unlock(pthread_mutex_t* mutex) {
    static std::atomic<int (*)(pthread_mutex_t*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_mutex_unlock")(mutex);
}

int pthread_mutex_timedlock(pthread_mutex_t* mutex, const struct timespec* deadline) {
    static std::atomic<int (*)(pthread_mutex_t*, const struct timespec*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_mutex_timedlock")(mutex, deadline);
}

int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock,
                            const struct timespec* deadline) {
    static std::atomic<int (*)(pthread_mutex_t*, clockid_t, const struct timespec*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_mutex_clocklock")(mutex, clock, deadline);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock) {
    static std::atomic<int (*)(pthread_rwlock_t*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_rwlock_rdlock")(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock) {
    static std::atomic<int (*)(pthread_rwlock_t*)> next{nullptr};
    note(Kind::Mutex, __builtin_return_address(0));
    return nextDefinition(next, "pthread_rwlock_wrlock")(lock);
}

} // extern "C"

#else

bool callCountingAvailable() {
    return false;
}

} // namespace vantor::stress

#endif
