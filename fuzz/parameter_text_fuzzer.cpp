// The typed value entry's number reader and the conversion from display units, on arbitrary text.
// The reader must take exactly the longest leading decimal number, never anything non-finite, and
// every conversion must land on a storable parameter value.

#include "fuzz_check.h"
#include "model/parameter_ids.h"
#include "state/parameter_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vantor::fuzz::fuzzCheck;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view s, size_t i) {
    while (i < s.size() && isDigit(s[i])) {
        ++i;
    }
    return i;
}

struct ReferenceNumber {
    std::optional<float> value;
    // Below the smallest double the C reader gives a tiny or zero value while the product's reader
    // finds nothing. The entry offers no exponent key, so such text is never typed; not compared.
    bool underflows = false;
};

// The longest leading number: sign, digits with an optional fraction (or a fraction alone) and an
// optional exponent, read the plain C way, via double as the entry does. Written independently
// of the product's reader.
ReferenceNumber referenceTypedNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    const size_t intEnd = skipDigits(s, i);
    size_t end = intEnd;
    if (end < s.size() && s[end] == '.') {
        end = skipDigits(s, end + 1);
        if (intEnd == i && end == intEnd + 1) {
            return {};
        }
    } else if (intEnd == i) {
        return {};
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
    const std::string token(s.substr(0, end));
    errno = 0;
    const double wide = std::strtod(token.c_str(), nullptr);
    if (!std::isfinite(wide)) {
        return {};
    }
    ReferenceNumber number;
    number.underflows = errno == ERANGE;
    const auto narrow = static_cast<float>(wide);
    if (std::isfinite(narrow)) {
        number.value = narrow;
    }
    return number;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Crossovers 2 and 3 read small numbers as kilohertz, so only the others rise with the number.
bool risesWithTypedValue(int id) {
    return id != vantor::model::kXOver2 && id != vantor::model::kXOver3;
}

void checkConversions(float typed) {
    for (int id = -1; id <= vantor::model::kParameterCount; ++id) {
        const std::optional<float> x = vantor::state::normalizedFromTyped(id, typed);
        if (!x) {
            continue;
        }
        fuzzCheck(vantor::model::isValidParameter(id), "only parameter ids take typed values");
        fuzzCheck(std::isfinite(*x) && *x >= 0.0f && *x <= 1.0f, "typed values convert to 0..1");
        if (risesWithTypedValue(id) && std::isfinite(typed)) {
            const float above = std::nextafter(typed, INFINITY);
            const std::optional<float> next = vantor::state::normalizedFromTyped(id, above);
            fuzzCheck(next.has_value() && *next >= *x, "a larger typed value never stores less");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy without a terminating zero, so a read past the end is caught.
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());

    const std::optional<float> typed = vantor::state::parseTypedNumber(text);
    const ReferenceNumber expected = referenceTypedNumber(text);
    if (!expected.underflows) {
        fuzzCheck(typed.has_value() == expected.value.has_value(),
                  "reads a number exactly when there is one");
        if (typed) {
            fuzzCheck(sameBits(*typed, *expected.value), "typed number as the reference reads it");
        }
    }
    if (typed) {
        fuzzCheck(std::isfinite(*typed), "typed numbers are finite");
        checkConversions(*typed);
    }

    // The first four bytes as a raw float: every bit pattern, NaN and infinities included.
    if (size >= sizeof(float)) {
        float raw = 0.0f;
        std::memcpy(&raw, data, sizeof(raw));
        checkConversions(raw);
        for (int id = -1; id <= vantor::model::kParameterCount; ++id) {
            const std::string display = vantor::state::formatParameterValue(id, raw);
            fuzzCheck(display.size() <= vantor::state::kDisplayTextMaxChars,
                      "display text within limit");
        }
    }
    return 0;
}
