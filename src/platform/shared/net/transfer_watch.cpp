#include "platform/shared/net/transfer_watch.h"

#include "platform/clock.h"

#include <algorithm>
#include <limits>

namespace vantor::platform {

namespace {

constexpr std::size_t kMaxLengthDigits = 19; // every value of 19 digits fits in 64 bits

} // namespace

bool withinBodyCap(uint64_t held, uint64_t arriving, uint64_t cap) noexcept {
    return cap == 0 || (held <= cap && arriving <= cap - held);
}

std::optional<uint64_t> announcedBodyBytes(std::string_view contentLength) noexcept {
    const std::size_t first = contentLength.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    contentLength.remove_prefix(first);
    contentLength.remove_suffix(contentLength.size() - 1 - contentLength.find_last_not_of(' '));
    if (contentLength.size() > kMaxLengthDigits ||
        contentLength.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char digit : contentLength) {
        value = value * 10 + static_cast<uint64_t>(digit - '0');
    }
    return value;
}

TransferWatch::TransferWatch(int totalMilliseconds, int stallSeconds,
                             uint64_t maxBodyBytes) noexcept
    : stallMilliseconds(stallSeconds > 0 ? static_cast<uint64_t>(stallSeconds) * 1000 : 0),
      lastArrival(monotonicMilliseconds()), cap(maxBodyBytes) {
    if (totalMilliseconds > 0) {
        deadline = lastArrival + static_cast<uint64_t>(totalMilliseconds);
    }
}

int TransferWatch::waitMilliseconds(int fallbackMilliseconds) const noexcept {
    const uint64_t now = monotonicMilliseconds();
    uint64_t wait = std::numeric_limits<uint64_t>::max();
    if (deadline != 0) {
        wait = deadline > now ? deadline - now : 0;
    }
    if (stallMilliseconds != 0) {
        const uint64_t stallEnd = lastArrival + stallMilliseconds;
        wait = std::min(wait, stallEnd > now ? stallEnd - now : 0);
    }
    if (wait == std::numeric_limits<uint64_t>::max()) {
        return fallbackMilliseconds;
    }
    return static_cast<int>(std::min<uint64_t>(wait, std::numeric_limits<int>::max()));
}

void TransferWatch::noteArrival() noexcept {
    lastArrival = monotonicMilliseconds();
}

bool TransferWatch::announcedSizeFits(uint64_t announcedBytes) const noexcept {
    return withinBodyCap(0, announcedBytes, cap);
}

bool TransferWatch::fits(uint64_t held, uint64_t arriving) const noexcept {
    return withinBodyCap(held, arriving, cap);
}

} // namespace vantor::platform
