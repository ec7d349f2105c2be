/*
 * The signal handler only sets a flag, which is all that the render loop needs to poll; nothing
 * clears it, so one interrupt lasts for the whole process.
 */
#include "interrupt_flag.h"

#include <csignal>

namespace vantor::host {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int /*signal*/) {
    interrupted = 1;
}

} // namespace

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interruptRequested() {
    return interrupted != 0;
}

} // namespace vantor::host
