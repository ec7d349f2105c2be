#pragma once
// The state chunk: the text form of an instance's state (current program and 47 values) that the
// host stores in its projects and the crash vault keeps on disk:
//   "VANTORDRIVE_V2:" program ":" then each value followed by ","
// The older "VANTORDRIVE_V1:" form, whose engine selectors had 8 steps, is still read.
// Pure functions; they allocate, so they are for the UI and host control threads only.

#include "model/parameter_ids.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace vantor::state {

inline constexpr size_t kChunkMinBytes = 15; // the header alone
inline constexpr size_t kChunkMaxBytes = 16384;

// The shortest text that reads back as exactly `v`, in fixed notation unless exponent notation
// is strictly shorter ("0.6", "0.001", "1e-05", "-0").
std::string formatChunkValue(float v);

// The version 2 text. Values are sanitized on the way out, so the text always reads back.
std::string buildStateChunk(int currentProgram,
                            const std::array<float, model::kParameterCount>& values);

struct ChunkContents {
    int program;
    std::array<float, model::kParameterCount> values; // sanitized; version 1 engines converted
};

// Validates the whole text and returns its contents only when every check passes. `data` need not
// be zero-terminated; nothing past `length` is read. The program index must be below
// `programCount`.
std::optional<ChunkContents> parseStateChunk(const void* data, size_t length, int programCount);

} // namespace vantor::state
