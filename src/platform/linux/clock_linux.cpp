#include "platform/clock.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

namespace vantor::platform {

uint64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u +
           static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void yieldThread() {
    sched_yield();
}

void sleepMilliseconds(int milliseconds) {
    timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal may cut the sleep short; sleep the remainder.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace vantor::platform
