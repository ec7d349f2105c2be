#include "platform/clock.h"

#include <windows.h>

namespace vantor::platform {

uint64_t monotonicMilliseconds() {
    return ::GetTickCount64();
}

void yieldThread() {
    ::SwitchToThread();
}

void sleepMilliseconds(int milliseconds) {
    ::Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

} // namespace vantor::platform
