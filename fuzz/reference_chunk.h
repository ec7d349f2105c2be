#pragma once
// A second, deliberately plain reading of the state chunk grammar, written from the format's
// description rather than from the product's parser, so that the fuzzer can compare the two.
// Slow and allocation-happy; for fuzzing only.

#include "model/parameter_ids.h"
#include "state/state_chunk.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::fuzz {

enum class ReferenceVerdict { Accept, Reject, Unsure };

struct ReferenceChunk {
    ReferenceVerdict verdict = ReferenceVerdict::Reject;
    int program = 0;
    bool version1 = false;
    std::array<float, model::kParameterCount>
        values{}; // as written, before any version 1 conversion
};

namespace detail {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline size_t skipDigits(std::string_view s, size_t i) {
    while (i < s.size() && isDigit(s[i])) {
        ++i;
    }
    return i;
}

// Length of the longest number at s[i]: "-"? (digits ("." digits?)? | "." digits)
// (("e" | "E") ("+" | "-")? digits)?; 0 when there is none.
inline size_t numberLength(std::string_view s, size_t i) {
    const size_t start = i;
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    const size_t intEnd = skipDigits(s, i);
    size_t end = intEnd;
    if (end < s.size() && s[end] == '.') {
        const size_t fracEnd = skipDigits(s, end + 1);
        if (intEnd == i && fracEnd == end + 1) {
            return 0; // "." alone
        }
        end = fracEnd;
    } else if (intEnd == i) {
        return 0;
    }
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        size_t e = end + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) {
            ++e;
        }
        const size_t expEnd = skipDigits(s, e);
        if (expEnd > e) {
            end = expEnd;
        }
    }
    return end - start;
}

} // namespace detail

inline ReferenceChunk referenceReadChunk(std::string_view text, int programCount) {
    ReferenceChunk chunk;
    if (text.size() < state::kChunkMinBytes || text.size() > state::kChunkMaxBytes) {
        return chunk;
    }
    const std::string_view header = text.substr(0, state::kChunkMinBytes);
    if (header != "VANTORDRIVE_V2:" && header != "VANTORDRIVE_V1:") {
        return chunk;
    }
    chunk.version1 = header[13] == '1';
    size_t i = state::kChunkMinBytes;

    const size_t digitsStart = i + (i < text.size() && text[i] == '-' ? 1 : 0);
    const size_t digitsEnd = detail::skipDigits(text, digitsStart);
    if (digitsEnd == digitsStart) {
        return chunk;
    }
    size_t significant = digitsStart;
    while (significant + 1 < digitsEnd && text[significant] == '0') {
        ++significant; // leading zeros say nothing about the size
    }
    constexpr size_t kWidestInt32Digits = 10;
    const bool fits = digitsEnd - significant <= kWidestInt32Digits;
    const long long program =
        fits ? std::strtoll(std::string(text.substr(i, digitsEnd - i)).c_str(), nullptr, 10) : 0;
    if (!fits || program < INT_MIN || program > INT_MAX || program < 0 ||
        digitsEnd >= text.size() || text[digitsEnd] != ':' || program >= programCount) {
        return chunk;
    }
    chunk.program = static_cast<int>(program);
    i = digitsEnd + 1;

    bool unsure = false;
    for (float& slot : chunk.values) {
        const size_t length = detail::numberLength(text, i);
        if (length == 0) {
            return chunk;
        }
        const std::string token(text.substr(i, length));
        errno = 0;
        const float value = std::strtof(token.c_str(), nullptr);
        if (std::isinf(value)) {
            return chunk; // beyond any float
        }
        if (errno == ERANGE) {
            // Where a float stops being able to hold the number (around the smallest subnormal)
            // the two readings may draw the line a hair apart; neither answer is wrong there.
            unsure = true;
        } else if (value < 0.0f || value > 1.0f) {
            return chunk;
        }
        slot = value;
        i += length;
        if (i < text.size()) {
            if (text[i] != ',') {
                return chunk;
            }
            ++i;
        }
    }
    if (i != text.size()) {
        return chunk;
    }
    chunk.verdict = unsure ? ReferenceVerdict::Unsure : ReferenceVerdict::Accept;
    return chunk;
}

} // namespace vantor::fuzz
