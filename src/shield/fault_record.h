#pragma once
// The text of one fault-log record: eight lines, the last one empty. Pure formatting, so the
// exact layout can be checked without a fault or a file.

#include <cstddef>
#include <cstdint>

namespace vantor::shield {

inline constexpr const char* kUnknownComponent = "Unknown";
inline constexpr const char* kUnknownExceptionText = "UNKNOWN_EXCEPTION";
inline constexpr const char* kFaultTimeFormat = "%Y-%m-%d %H:%M:%S";
// Room for the formatted local time of a record.
inline constexpr std::size_t kFaultTimeCapacity = 64;
// Room for a whole record with the longest code text and a generous component name.
inline constexpr std::size_t kFaultRecordCapacity = 1024;

// "0xC0000005 (EXCEPTION_ACCESS_VIOLATION)" and so on; "UNKNOWN_EXCEPTION" for any other code.
const char* faultCodeText(uint32_t code) noexcept;

struct FaultRecordFields {
    const char* localTime; // already formatted with kFaultTimeFormat
    const char* component; // null or empty: "Unknown"
    uint32_t code;         // exception code
    const void* address;   // faulting instruction
    uint64_t threadId;     // kernel thread id
};

// Writes the record into `out` (terminated, cut to `capacity`) and returns its length.
std::size_t formatFaultRecord(char* out, std::size_t capacity,
                              const FaultRecordFields& fields) noexcept;

} // namespace vantor::shield
