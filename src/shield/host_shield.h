#pragma once
// The fault guard around every entry through which the host calls the plug-in.
// A body that faults (hardware fault or escaping C++ exception) is abandoned, one record is
// appended to the fault log, and the entry returns its harmless fault result instead.

#include <exception>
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

// Runs body(); if it faults, logs under `component` and returns onFault() instead.
template <typename Body, typename OnFault>
auto shieldGuard(const char* component, Body&& body, OnFault&& onFault) noexcept
    -> decltype(body()) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        logShieldFault(kCppExceptionCode, nullptr, component);
    }
    return std::forward<OnFault>(onFault)();
}

} // namespace vantor::shield
