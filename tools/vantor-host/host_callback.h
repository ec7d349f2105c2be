#pragma once
// The host side of the VST 2.x callback: what vantor-host answers when a plug-in asks.
//
// The plug-in passes no host context with its calls (the callback is handed over before the
// descriptor exists), so the record is process-wide; vantor-host hosts one plug-in at a time.
// Counters are atomic because a plug-in may report from a thread of its own.

#include "plugin/vst2_abi.h"

#include <atomic>
#include <cstdint>

namespace vantor::host {

// The VST version this host claims to implement.
inline constexpr intptr_t kHostVstVersion = 2400;

struct HostEvents {
    std::atomic<int> automateCount{0};
    std::atomic<int> lastAutomatedIndex{-1};
    std::atomic<float> lastAutomatedValue{0.0f};
    std::atomic<int> sizeWindowCount{0};
    std::atomic<int> requestedWidth{0};
    std::atomic<int> requestedHeight{0};
};

HostEvents& hostEvents();

intptr_t hostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                      void* ptr, float opt);

} // namespace vantor::host
