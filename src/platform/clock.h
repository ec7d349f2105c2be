#pragma once
// Time and yielding for waits that must not spin the CPU (the sample-rate handshake).

#include <cstdint>

namespace vantor::platform {

// Milliseconds of a clock that never jumps; only differences are meaningful.
uint64_t monotonicMilliseconds();

// Gives the rest of this time slice to another ready thread.
void yieldThread();

void sleepMilliseconds(int milliseconds);

} // namespace vantor::platform
