#pragma once
// The fault guard around every entry through which the host calls the plug-in.
// A body that faults (hardware fault or escaping C++ exception) is abandoned, one record is
// appended to the fault log, and the entry returns its harmless fault result instead.
//
// The guard costs nothing on the normal path beyond saving a few registers; the record is
// written after the fault, on the faulting thread (the audio thread included), outside any
// signal handler. A body abandoned by a hardware fault does not run the destructors of the
// frames it was in, so whatever must always be undone is kept outside the body.
//
// Fault handlers belong to the process: every instance holds them with retainFaultTrap() from
// its construction to its teardown (releaseFaultTrap()).

#include "platform/fault_trap.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace vantor::shield {

inline constexpr const char* kComponentDispatcher = "Dispatcher";
inline constexpr const char* kComponentProcess = "ProcessReplacing";
inline constexpr const char* kComponentSetParameter = "SetParameter";
inline constexpr const char* kComponentGetParameter = "GetParameter";
inline constexpr const char* kComponentWindow = "WndProc";

// Exception code recorded for a C++ exception that escaped a guarded body.
inline constexpr unsigned kCppExceptionCode = 0xE06D7363u;

// Appends one fault record to the fault log; never throws, drops the record on any failure.
void logShieldFault(unsigned code, const void* address, const char* component) noexcept;

// The first holder installs the process's fault handlers; when the last one lets go, the
// handlers that were there before are put back (unless someone installed theirs after ours).
// Also loads what the record writer would otherwise load lazily (the time zone), so that
// writing a record allocates nothing. Construction and teardown paths only; thread-safe.
void retainFaultTrap() noexcept;
void releaseFaultTrap() noexcept;

namespace detail {

template <typename Result> struct GuardedResult {
    std::optional<Result> value;
    template <typename Body> void run(Body& body) { value.emplace(body()); }
    Result take() { return std::move(*value); }
};

template <> struct GuardedResult<void> {
    template <typename Body> void run(Body& body) { body(); }
    void take() {}
};

} // namespace detail

// Whether a guard's fault gets a record. Silent is for a fault that repeats one already
// recorded (a tripped audio callback handed the same bad buffer again): logging it would write a
// record and do file I/O on the audio thread every block.
enum class FaultLogging { Record, Silent };

// Runs body(); if it faults, logs under `component` (unless `logging` is Silent) and returns
// onFault() instead. Nothing between the fault and onFault() allocates or takes a lock.
template <typename Body, typename OnFault>
auto shieldGuard(const char* component, Body&& body, OnFault&& onFault,
                 FaultLogging logging = FaultLogging::Record) noexcept -> decltype(body()) {
    detail::GuardedResult<decltype(body())> result;
    bool threw = false;
    platform::TrappedFault fault;
    const bool completed = platform::runTrapped(
        [&]() noexcept {
            try {
                result.run(body);
            } catch (...) {
                threw = true;
            }
        },
        fault);
    if (completed && !threw) {
        return result.take();
    }
    if (threw) {
        fault = {kCppExceptionCode, nullptr};
    }
    if (logging == FaultLogging::Record) {
        logShieldFault(fault.code, fault.address, component);
    }
    return std::forward<OnFault>(onFault)();
}

} // namespace vantor::shield
