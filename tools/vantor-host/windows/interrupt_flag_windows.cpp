#include "interrupt_flag.h"

#include <atomic>
#include <windows.h>

namespace vantor::host {

namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of the console's; the render loop polls the flag between blocks.
BOOL WINAPI onConsoleControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        interrupted.store(true);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void catchInterrupts() {
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

bool interruptRequested() {
    return interrupted.load();
}

} // namespace vantor::host
