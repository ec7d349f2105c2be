#pragma once
// Watches the limits of one GET as http_client.h states them: the whole exchange's deadline, the
// stall rule (no byte at all for so many seconds) and the body cap, announced or arriving. One
// rule for every system: libcurl enforces the deadline and the stall itself, and takes the cap from
// here; the WinHTTP form asks all three between its blocking calls, each of which it bounds by
// waitMilliseconds().
//
// Plain arithmetic on the monotonic clock (clock.h); one transfer, one thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantor::platform {

// Whether `arriving` more bytes still fit under `cap` after `held`; a cap of 0 accepts any size.
bool withinBodyCap(uint64_t held, uint64_t arriving, uint64_t cap) noexcept;

// A Content-Length value as a number; none for anything but 1 to 19 decimal digits (surrounding
// spaces aside), which is also what a value too large to matter reads as.
std::optional<uint64_t> announcedBodyBytes(std::string_view contentLength) noexcept;

class TransferWatch {
public:
    // `totalMilliseconds` 0: no deadline; `stallSeconds` 0: no stall rule; `maxBodyBytes` 0: any
    // size. The clock starts now.
    TransferWatch(int totalMilliseconds, int stallSeconds, uint64_t maxBodyBytes) noexcept;

    // The longest the next blocking step may wait: the rest of the deadline or the stall limit,
    // whichever ends first; `fallbackMilliseconds` when neither applies. 0 once either has passed.
    int waitMilliseconds(int fallbackMilliseconds) const noexcept;
    bool expired() const noexcept { return waitMilliseconds(1) == 0; }

    // Bytes arrived: resets the stall clock.
    void noteArrival() noexcept;

    bool announcedSizeFits(uint64_t announcedBytes) const noexcept;
    bool fits(uint64_t held, uint64_t arriving) const noexcept;

private:
    uint64_t deadline = 0; // monotonic milliseconds; 0 for none
    uint64_t stallMilliseconds = 0;
    uint64_t lastArrival = 0;
    uint64_t cap = 0;
};

} // namespace vantor::platform
