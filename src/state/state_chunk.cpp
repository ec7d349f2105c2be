#include "state/state_chunk.h"

#include "model/parameter_mapping.h"
#include "state/parameter_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace vantor::state {

namespace {

constexpr std::string_view kHeaderV2 = "VANTORDRIVE_V2:";
constexpr std::string_view kHeaderV1 = "VANTORDRIVE_V1:";
static_assert(kHeaderV2.size() == kChunkMinBytes && kHeaderV1.size() == kChunkMinBytes);

constexpr char kProgramEnd = ':';
constexpr char kValueEnd = ',';

// Version 1 had eight engines; engine n of that list is engine n of today's sixteen.
constexpr int kV1EngineSteps = 8;

// Enough for any float in shortest form ("-1.1754944e-38" is the longest kind).
constexpr size_t kValueTextCapacity = 32;

// Reads one value at `cursor`; on success moves the cursor past it.
std::optional<float> readValue(const char*& cursor, const char* end) {
    float value = 0.0f;
    // from_chars takes no leading plus or spaces, and reports a number outside the float range.
    const auto [next, error] = std::from_chars(cursor, end, value, std::chars_format::general);
    if (error != std::errc() || next == cursor) {
        return std::nullopt;
    }
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        return std::nullopt;
    }
    cursor = next;
    return value;
}

} // namespace

std::string formatChunkValue(float v) {
    // The plain to_chars form is the shortest round trip, choosing fixed notation on a tie and
    // writing exponents with at least two digits.
    std::array<char, kValueTextCapacity> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

std::string buildStateChunk(int currentProgram,
                            const std::array<float, model::kParameterCount>& values) {
    std::string text(kHeaderV2);
    text += std::to_string(currentProgram);
    text += kProgramEnd;
    for (const float value : values) {
        text += formatChunkValue(sanitizeParameter(value));
        text += kValueEnd;
    }
    return text;
}

std::optional<ChunkContents> parseStateChunk(const void* data, size_t length, int programCount) {
    if (data == nullptr || length < kChunkMinBytes) {
        return std::nullopt;
    }
    const char* const begin = static_cast<const char*>(data);
    const std::string_view header(begin, kChunkMinBytes);
    const bool version1 = header == kHeaderV1;
    if (!version1 && header != kHeaderV2) {
        return std::nullopt;
    }
    if (length > kChunkMaxBytes) {
        return std::nullopt;
    }
    const char* const end = begin + length;
    const char* cursor = begin + kChunkMinBytes;

    int32_t program = 0;
    const auto [afterProgram, programError] = std::from_chars(cursor, end, program);
    if (programError != std::errc() || program < 0) {
        return std::nullopt;
    }
    cursor = afterProgram;
    if (cursor == end || *cursor != kProgramEnd || program >= programCount) {
        return std::nullopt;
    }
    ++cursor;

    ChunkContents contents{program, {}};
    for (float& slot : contents.values) {
        const std::optional<float> value = readValue(cursor, end);
        if (!value) {
            return std::nullopt;
        }
        slot = *value;
        if (cursor != end) {
            if (*cursor != kValueEnd) {
                return std::nullopt;
            }
            ++cursor;
        }
    }
    if (cursor != end) {
        return std::nullopt;
    }

    if (version1) {
        for (int band = 0; band < model::kBandCount; ++band) {
            float& engine =
                contents.values[static_cast<size_t>(model::bandParameter(band, model::kSlotTyp))];
            engine = model::engineValue(model::engineIndex(engine, kV1EngineSteps));
        }
    }
    for (float& value : contents.values) {
        value = sanitizeParameter(value);
    }
    return contents;
}

} // namespace vantor::state
