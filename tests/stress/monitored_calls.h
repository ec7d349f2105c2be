#pragma once
// Counts heap and mutex calls made by the calling thread while a MonitoredScope is open. The
// counting replacements of malloc, free and the pthread mutex functions live in this program
// (the plug-in module binds to them like to any other definition in the process); they forward
// to the C library.
//
// Sanitizer builds bring their own allocator and lock interceptors, so there the counting is off
// and callCountingAvailable() says so.

#include <cstdint>
#include <string>

namespace vantor::stress {

struct CallCounts {
    uint64_t allocations = 0; // malloc, calloc, realloc and the aligned forms
    uint64_t releases = 0;    // free
    uint64_t mutexCalls = 0;  // lock, trylock, timedlock, clocklock, unlock; rwlock lock calls
    const void* firstCaller = nullptr; // return address of the first counted call

    uint64_t total() const { return allocations + releases + mutexCalls; }
};

bool callCountingAvailable();

// Counting is on for this thread while a scope is open. Opening one costs no allocation.
// Calls made in a scope marked as a thread's first audio callback are counted apart: that is
// where one-time setup of the thread shows up.
class MonitoredScope {
public:
    explicit MonitoredScope(bool firstOnThread = false);
    ~MonitoredScope();
    MonitoredScope(const MonitoredScope&) = delete;
    MonitoredScope& operator=(const MonitoredScope&) = delete;
};

// Totals over all threads since the last reset, without and with the first callbacks.
CallCounts monitoredCounts();
CallCounts firstCallbackCounts();
void resetMonitoredCounts();

// "module+offset (symbol)" for a counted call's return address.
std::string describeCaller(const void* address);
// One line with the counts and the first caller.
std::string describeCounts(const CallCounts& counts);

} // namespace vantor::stress
