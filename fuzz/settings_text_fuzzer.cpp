// The settings reader's rules (platform/profile_text.h) on arbitrary text. settings.ini is the
// user's own file and may hold anything: the reader must never crash or read out of bounds, its
// answer must come from the text or the fallback and fit the caller's buffer, and a value set
// first in its section must win whatever follows it.
//
// Input: one byte of buffer capacity, one byte each for the lengths of the section and key
// names (taken from the bytes after them), then the settings text.

#include "fuzz_check.h"
#include "platform/profile_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using vantor::fuzz::fuzzCheck;
using vantor::platform::profileStringFromText;

constexpr std::string_view kFallback = "fallback-value";
constexpr std::size_t kNameLengthLimit = 16;

std::string_view take(std::string_view& rest, std::size_t count) {
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(taken.size());
    return taken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t capacity = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string_view section = take(rest, data[1] % kNameLengthLimit);
    const std::string_view key = take(rest, data[2] % kNameLengthLimit);
    const std::string_view text = rest;

    const std::string value = profileStringFromText(text, section, key, kFallback, capacity);
    fuzzCheck(value.size() + 1 <= (capacity == 0 ? 1 : capacity),
              "the answer fits the caller's buffer with its terminating zero");
    fuzzCheck(value.empty() || text.find(value) != std::string_view::npos ||
                  kFallback.substr(0, value.size()) == value,
              "the answer comes from the text or is the fallback");
    fuzzCheck(value.find('\n') == std::string::npos, "the answer stays on one line");
    fuzzCheck(profileStringFromText(text, section, key, kFallback, capacity) == value,
              "the same text gives the same answer");

    // A value set first in the first section of its name wins over whatever text follows.
    std::string planted = "[Feedback]\nRelayUrl = http://127.0.0.1:9 \n";
    planted.append(text);
    fuzzCheck(profileStringFromText(planted, "feedback", "RELAYURL", kFallback, 512) ==
                  "http://127.0.0.1:9",
              "the first key of the first section wins");
    return 0;
}
